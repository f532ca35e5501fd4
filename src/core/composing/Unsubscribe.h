#pragma once

#include "base/Result.h"
#include "core/recipients/Recipient.h"

#include <QString>
#include <QStringList>

#include <optional>

// How recipients leave the list: an unsubscribe address (mailto) and/or a
// web address, each a template that may hold merge fields, filled in per
// recipient with the values percent-encoded. When set, every message
// carries List-Unsubscribe (RFC 2369) and, with an HTTPS web address,
// List-Unsubscribe-Post for one-click unsubscribing (RFC 8058); a footer
// line with the link can be added to the body: the mailing's own words
// (merge fields allowed) or a sentence of the program's, then the link.
struct Unsubscribe
{
    QString mail; // "leave@example.org" or "mailto:leave@example.org?subject=leave"
    QString web;  // "https://example.org/leave?e={E-Mail Address}"
    bool footer = false;
    // The mailing's words before the link; empty: "To unsubscribe, visit"
    // (or "write to"). Held by the mailing, not by the Options.
    QString footerText = {};

    bool isSet() const { return !mail.trimmed().isEmpty() || !web.trimmed().isEmpty(); }
    // Whether the templates can be used; when not, an Invalid failure says
    // why in words for the user. listFields: the list's further fields,
    // which they may use.
    Result<> check(const QStringList& listFields = {}) const;

    // The header values for one recipient.
    QString listUnsubscribe(const Recipient& recipient) const;
    bool oneClick() const;
    // The line added to the body, or empty.
    QString footerLine(const Recipient& recipient) const;
    // The same line for the formatted part: escaped, the link one to follow.
    QString footerHtml(const Recipient& recipient) const;

private:
    QString mailUri(const Recipient& recipient) const;
    QString webUri(const Recipient& recipient) const;
    // Where the footer leads: the web address, else the mail address.
    QString footerAddress(const Recipient& recipient) const;
    QString footerWords(const Recipient& recipient) const;
};
