#pragma once

#include <QString>
#include <QStringView>

// Whether a text is a mailbox a server can be asked to deliver to: a local
// part (dot-atoms or a quoted string, UTF-8 letters allowed) "@" a domain
// (letters, digits and hyphens in dot-separated labels, international
// names allowed) or an address literal in brackets. Blanks around the whole
// address are ignored, as the sender drops them.
class AddressSyntax
{
public:
    // Empty when valid; otherwise why not, as a sentence for a tooltip.
    static QString problem(QStringView address);
    static bool isValid(QStringView address) { return problem(address).isEmpty(); }
};
