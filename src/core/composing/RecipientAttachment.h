#pragma once

#include "base/Result.h"
#include "core/recipients/Recipient.h"

#include <QByteArray>
#include <QList>
#include <QString>

class RecipientRows;

// The file each recipient gets of their own (an invoice, a certificate):
// named by one of the list's fields, as a name inside the folder the user
// chose for these files or as a whole path into it. A name that leads out
// of the folder ("../", a whole path elsewhere, a link to a file elsewhere)
// names nothing, so that a list from elsewhere cannot pick files of this
// computer at will.
struct RecipientAttachment
{
    QString field;  // the list's field that names the file; empty: none
    QString folder; // where names that are not whole paths are looked for

    bool isSet() const { return !field.trimmed().isEmpty(); }
    bool operator==(const RecipientAttachment&) const = default;

    // The file the value names, absolute and clean; empty for a blank
    // value, and for a name or whole path that leads out of the folder.
    QString pathFor(const QString& value) const;
    QString pathFor(const Recipient& recipient) const;
    // The file that may go for the value, with its links followed (the
    // real path inside the folder), or why it may not: missing, out of the
    // folder, not a plain file (a device, a pipe, the kernel's), unreadable.
    Result<QString> fileFor(const QString& value) const;

    // What a look at every row's file found, before a batch.
    struct Problem
    {
        int position = 0; // 1-based row
        QString email;
        QString value;    // as the field holds it
        QString why;
    };
    struct Check
    {
        bool fieldKnown = true; // the list has the field
        QList<Problem> problems; // the first ones, in the list's order
        qsizetype problemCount = 0;
        qsizetype files = 0;   // rows whose file is there
        qsizetype without = 0; // rows that name no file
        qint64 largest = 0;
        QString largestName;
    };
    // Every row's file looked at (not read); at most `most` problems kept.
    Check check(const RecipientRows& rows, int most = 10) const;
    // "3 recipients' own files cannot be used; nothing was sent: ..."
    static QString problemText(const Check& check, const QString& field);

    // The file's MIME part, read now; an empty part when the row names no
    // file.
    Result<QByteArray> partFor(const Recipient& recipient) const;
    // The parts one recipient's message carries: those every message
    // carries, then the recipient's own file when the rule is set.
    Result<QList<QByteArray>> partsFor(const Recipient& recipient, QList<QByteArray> shared) const;
};
