#pragma once

#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientRows.h"

#include <QByteArray>
#include <QList>

// Reads what can be read of a damaged chunk of the kept recipient list (the
// form RecipientStore::encode writes). Rows are read in turn as long as they
// fit; at a row that does not, reading goes on at the next place where two
// rows in turn fit (or one ends the bytes) and the first has an address
// with an @. Of the bytes skipped, the text that can still be made out
// is given back as rows to check: an @-text starts a row, the texts after it
// are its names.
class RecipientSalvage
{
public:
    struct Result
    {
        RecipientRows rows;            // read as they were saved
        QList<Recipient> unreadable;   // made out of what could not be read
        bool damaged = false;          // anything at all did not fit
    };

    // A chunk with its checksum whose rows all read but whose sum is not
    // the one written gives every row to check: which one changed is not known.
    static Result read(const QByteArray& bytes);

private:
    static Result readPlain(const QByteArray& bytes);
};
