#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QList>

#include <functional>

struct ImportControl;

// Delimited text as spreadsheets write it (RFC 4180 with any delimiter):
// fields separated by the delimiter, records by CR LF, LF or CR; a field
// that begins with a double quote runs to the closing quote, and may hold
// the delimiter, line breaks and doubled quotes. Lines that are empty are
// not records.
class DelimitedText
{
public:
    // Gets each record in turn, as views valid during the call; returns
    // false to stop reading.
    using RecordSink = std::function<bool(const QList<QStringView>& fields, qsizetype endPosition)>;

    // Reads records until the text ends, the sink says stop or the control
    // is cancelled. Returns false when it was stopped by the control.
    static bool read(QStringView text, QChar delimiter, const RecordSink& sink, ImportControl* control = nullptr);
    // The delimiter the first records agree on best: comma, semicolon, tab
    // or vertical bar; a comma when none gives more than one field.
    static QChar guessDelimiter(QStringView text);
    // One record as RFC 4180 writes it, quoting only where needed, ended by CR LF.
    // Each field in its spreadsheet-safe form (asText), quoted where needed.
    static void appendRecord(QString& out, const QStringList& fields, QChar delimiter = u',');
    // The delimiter a spreadsheet set to this locale reads as one: a
    // semicolon where the comma is the decimal separator (German, French),
    // else a comma.
    static QChar spreadsheetDelimiter(const QLocale& locale);
    // A cell a spreadsheet would take for a formula (it begins with =, +, -,
    // @, a tab or a CR) gets an apostrophe in front, which spreadsheets show
    // as text; so does one that already begins with an apostrophe before
    // such a character or another apostrophe, so that fromText() gives back
    // exactly what was written.
    static QString asText(const QString& cell);
    static QStringView fromText(QStringView cell);
    static QStringList toStrings(const QList<QStringView>& fields);
};
