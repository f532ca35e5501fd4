#pragma once

#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientRows.h"
#include "core/common/ErrorRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

struct ImportControl;

// Recipient list text files.
//
// The writer puts one record per recipient: the e-mail address, first name
// and last name, each between double quotes (a double quote inside a field
// doubled), separated by commas, each record ended by CR LF, in UTF-8 without
// a byte-order mark.
//
// The reader sees the file as one stream of fields and makes a record of
// every three fields in turn, so a record is not bound to a line:
// - A field ends at a comma, at a line end or at the end of the file. CR LF,
//   a lone CR and a lone LF are each one line end.
// - Blanks and tabs in front of a field are skipped; trailing blanks and
//   tabs of an unquoted field are dropped.
// - A field that begins with a double quote runs to the next lone double
//   quote; "" inside it stands for one double quote. Text between the closing
//   quote and the next separator is kept, appended to the field, so nothing
//   of a name is lost; only its trailing blanks are dropped.
// - A quote inside an unquoted field is an ordinary character.
// - An empty line where a field is expected is one empty field.
// - A comma always promises one more field: a comma as the last character of
//   the file gives a last, empty field, as it would with a line end after it.
// - Asking for a field when nothing of the file is left ends the input; an
//   incomplete last record is dropped without a message.
// - A record with an empty e-mail address is skipped.
// - The bytes are read as UTF-8 (a byte-order mark skipped); a file that is
//   not valid UTF-8 is read as Windows-1252, the character set older systems
//   wrote such lists in.
class RecipientListFile
{
public:
    struct ReadResult
    {
        bool opened = false;               // false: the list must stay as it was
        RecipientRows recipients;          // the records read, in file order
        std::optional<ErrorRecord> error;  // a failure to report
    };

    // With a control: reports progress and stops when it is cancelled.
    // The file is read a piece at a time (never held whole, unless in UTF-16).
    static ReadResult read(const QString& fileName, ImportControl* control = nullptr);
    static constexpr qint64 PieceBytes = 4 << 20;
    static void setPieceBytesForTests(qint64 bytes);
    // Writes every recipient; on failure the records written so far stay.
    static std::optional<ErrorRecord> write(const QString& fileName, const RecipientRows& recipients);
    static std::optional<ErrorRecord> write(const QString& fileName, const QList<Recipient>& recipients);

    static QString decode(const QByteArray& bytes);
    static QList<Recipient> parse(QStringView text);
    // The file's bytes, UTF-8 or Windows-1252, read without a decoded copy;
    // nothing when the control was cancelled.
    static RecipientRows parseBytes(QByteArrayView bytes, ImportControl* control = nullptr);
    static QByteArray encode(const QList<Recipient>& recipients);
    // The records from index `from` up to, not including, `to`.
    static QByteArray encode(const RecipientRows& recipients, qsizetype from, qsizetype to);
};
