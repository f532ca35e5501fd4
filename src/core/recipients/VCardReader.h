#pragma once

#include "core/recipients/Recipient.h"

#include <QList>
#include <QStringView>

struct ImportControl;

// Address-book cards (vCard 2.1, 3.0 and 4.0): one recipient per card, its
// preferred e-mail address (else the first), given name and family name
// from N, or the formatted name FN split at its last blank when there is
// no N. Folded lines, quoted-printable values with their charset, and
// escaped characters are read. The organisation (ORG, with its units) and
// the title (TITLE) come as the fields "Organization" and "Title", empty
// where a card has none. A card without an address gives a
// recipient with an empty address, so that it can be counted.
//
// One pass over the text, in time linear in its length: a property folded
// over many lines is joined once. With a control it reports how far it has
// come and stops, with what it has, when cancelled; maxCards stops after
// that many cards (-1: all).
class VCardReader
{
public:
    static bool looksLikeVCard(QStringView text);
    // The fields a card brings besides the address and the names.
    static const QStringList& fieldNames();
    static QList<Recipient> read(QStringView text, ImportControl* control = nullptr, qsizetype maxCards = -1);
};
