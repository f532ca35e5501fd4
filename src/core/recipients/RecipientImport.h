#pragma once

#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientRows.h"
#include "core/common/ErrorRecord.h"
#include "core/common/TextDecoding.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

class ListAddresses;
#include <QString>
#include <QStringList>

#include <optional>

struct ImportControl;

// Turns a file the user picked into recipients: recognises what it is (a
// list file as the program writes it, a table from a spreadsheet or an
// address book, vCards), guesses how to read it, and reads it with the
// user's choices, counting invalid and repeated addresses.
class RecipientImport
{
public:
    enum class Kind {
        Empty,    // nothing but blanks
        Binary,   // not text: a spreadsheet's own format, a picture...
        ListFile, // three fields a line, no heading: read as it always was
        Table,    // anything else with delimiters
        VCard,
    };

    // How to read a table; a vCard file has three fixed columns.
    struct Settings
    {
        TextDecoding::Encoding encoding = TextDecoding::Encoding::Utf8;
        QChar delimiter = u',';
        bool headerRow = false;
        int emailColumn = 0;     // -1: none
        int firstNameColumn = -1;
        int lastNameColumn = -1;
        int fullNameColumn = -1; // split at its last blank for the names not chosen
        // The other columns kept as the list's further fields, under these
        // names; a column chosen above is skipped here.
        struct KeptColumn
        {
            int column = -1;
            QString name;
            bool operator==(const KeptColumn&) const = default;
        };
        QList<KeptColumn> keptColumns = {};
        bool skipInvalid = true;
        bool skipDuplicates = true;
    };

    struct Counts
    {
        qsizetype rows = 0;       // records read, the heading not counted
        qsizetype valid = 0;
        qsizetype invalid = 0;
        qsizetype duplicates = 0; // repeating an earlier row, or the list when adding
        qsizetype imported = 0;
        qsizetype empty = 0;      // rows of empty cells, skipped without a word
        bool partial = false;     // counted over the first rows only
    };

    struct Detected
    {
        Kind kind = Kind::Empty;
        Settings settings;
    };

    struct Table
    {
        QStringList headings; // the heading row, or "Column 1", "Column 2"...
        QList<QStringList> rows;
    };

    struct Result
    {
        RecipientRows recipients;
        Counts counts;
        bool cancelled = false;
    };

    // The whole file; an error for a file that cannot be opened or read.
    static std::optional<ErrorRecord> load(const QString& fileName, QByteArray& bytes);
    static Detected detect(const QByteArray& bytes);
    // The text's kind once decoded: a table or vCards (or empty).
    static Kind kindOf(const QString& text);
    // What the user chose for one of the other columns: whether it is kept,
    // and under what name (empty: its heading).
    struct ColumnChoice
    {
        bool keep = true;
        QString name = {};
    };
    // Every column of a table not chosen as the address or a name, kept
    // under its heading ("Column 4" without one) unless the choices leave
    // it out or rename it; a name already taken, or one of the program's
    // own field names, gets a number.
    static QList<Settings::KeptColumn> otherColumns(const QStringList& headings, const Settings& settings,
                                                    const QHash<int, ColumnChoice>& choices = {});
    // The columns of a vCard file: the address, the names, then the fields
    // a card brings.
    static QStringList vCardHeadings();
    // The records the detection and the column choices look at.
    static constexpr qsizetype SampleRecords = 200;
    // The first rows as they stand in the file, with the headings: a column
    // for each field of the widest of the first SampleRecords records.
    static Table preview(const QString& text, Kind kind, const Settings& settings, int rows);
    // One record as a recipient with these settings.
    static Recipient recipientOf(const QStringList& record, const Settings& settings);
    // The same without copies: views of the record, or of `scratch`.
    struct Fields
    {
        QStringView email;
        QStringView firstName;
        QStringView lastName;
    };
    static Fields fieldsOf(const QList<QStringView>& record, const Settings& settings, QString& scratch);
    // Every recipient, counted; rows skipped as the settings say. `known`
    // (indexed) holds the list's addresses when adding to it, else null. With maxRows,
    // stops after that many and only counts.
    static Result read(const QString& text, Kind kind, const Settings& settings, const ListAddresses* known,
                       ImportControl* control = nullptr, qsizetype maxRows = -1);

    // The rows the settings skip, where they are in the file (the line a
    // record begins on; for vCards, the card's number) and why, with their
    // fields as they stand; at most `most` of them kept, all counted. With
    // maxRows, only the first records are looked at.
    struct SkippedRow
    {
        qsizetype line = 0;
        QString reason;
        QStringList fields;
    };
    struct Skipped
    {
        QStringList headings; // the file's headings (or "Column 1"...), or the vCard's three fields
        QList<SkippedRow> rows;
        qsizetype total = 0;
        bool partial = false;
    };
    static Skipped skipped(const QString& text, Kind kind, const Settings& settings, const ListAddresses* known,
                           qsizetype most = -1, qsizetype maxRows = -1);
    // The skipped rows as CSV a spreadsheet opens and the import reads
    // again: "Line" and "Reason", then the fields under the file's headings.
    static QByteArray skippedCsv(const Skipped& skipped, Kind kind);
};
