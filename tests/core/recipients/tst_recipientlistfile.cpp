/*
 * Checks that recipients and results come back unchanged from the two kinds of file they are
 * written to: the list file, with quoted fields and no heading, and the CSV export, with a heading
 * row. Most tests are a table of cases and a slot run once for each row, which writes or takes
 * bytes, reads them back and compares. List file texts go through parse(), parseBytes() and
 * read(), and the three have to agree even when read() gets the file in pieces of a few bytes.
 * Other tests cover how the character set and the kind of file are decided from the bytes, and
 * what errors and old files look like when reading or writing fails. The piece size, the file size
 * limit and the signal handling are process-wide, so a test that changes one sets it back before
 * it ends.
 */
#include "core/common/TextDecoding.h"
#include "core/recipients/DelimitedText.h"
#include "core/recipients/RecipientCsv.h"
#include "core/recipients/RecipientImport.h"
#include "core/recipients/RecipientListFile.h"
#include "core/journal/ResultsCsv.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Records written as "email|first|last" keep the tables readable.
QStringList flatten(const QList<Recipient>& recipients)
{
    QStringList rows;
    for (const Recipient& r : recipients)
        rows << r.email + QLatin1Char('|') + r.firstName + QLatin1Char('|') + r.lastName;
    return rows;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY leaves with a plain return, so this has to return void, and a failure here ends the
// helper but not the test that called it. The file is closed when the helper returns, so the bytes
// are there for the reader that follows.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls each _data slot before
// the slot it is named after. The tests share one temporary folder, so each uses file names of its
// own, and the rows of one table write over the same file.
class tst_RecipientListFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Only puts the name behind the folder's path and creates nothing, so a test can also ask for
    // a file that does not exist.
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    // A spreadsheet would run a cell that begins with =, +, -, @, a tab or a
    // CR as a formula: exports write it as text, and the program's own
    // import reads it back unchanged.
    void csvCellsAreNeverFormulas_data()
    {
        // An apostrophe is put in front of a cell that begins like a formula, and also in front of
        // one whose own apostrophe stands before such a beginning or before another apostrophe.
        // Reading takes one off again, so '=1 has to be written as ''=1 or it would come back as
        // =1. 'Tis needs nothing, as no formula follows its apostrophe.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written"); // the cell as the CSV holds it
        // Two steps show here: the apostrophe goes in front first, then the cell is quoted for its
        // commas and quotes, with the quotes inside doubled.
        QTest::newRow("formula") << "=HYPERLINK(\"http://x\",\"y\")" << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"";
        QTest::newRow("plus") << "+1 555" << "'+1 555";
        QTest::newRow("minus") << "-2+3" << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("apostrophe before a formula") << "'=1" << "''=1";
        QTest::newRow("two apostrophes") << "''x" << "'''x";
        QTest::newRow("apostrophe of a name") << "'Tis" << "'Tis";
        QTest::newRow("ordinary") << "Ann" << "Ann";
        QTest::newRow("equals inside") << "Ann=Bo" << "Ann=Bo";
    }

    void csvCellsAreNeverFormulas()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.csv");
        const RecipientRows rows = RecipientRows::fromList({{"ann@example.org", name, "Lee"}});
        // write() returns an error if there was one, so an empty result means the file was
        // written.
        QVERIFY(!RecipientCsv::write(path, rows));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The commas on both sides pin the whole cell: an extra or missing quote or apostrophe
        // would break the match.
        QVERIFY2(text.contains("ann@example.org," + written + ",Lee"), qPrintable(text));

        // The heading and the columns, counted from 0, are set by hand so that the result depends
        // on how the cell is read and not on what detect() makes of a file with a single
        // recipient. The other settings stay as detected.
        RecipientImport::Settings settings = RecipientImport::detect(text.toUtf8()).settings;
        settings.headerRow = true;
        settings.emailColumn = 0;
        settings.firstNameColumn = 1;
        settings.lastNameColumn = 2;
        const RecipientImport::Result read = RecipientImport::read(text, RecipientImport::Kind::Table, settings, {});
        QCOMPARE(read.recipients.size(), 1);
        QCOMPARE(read.recipients.toList().first().firstName, name);

        // Results exports write a cell the same way.
        QCOMPARE(ResultsCsv::field(name).remove(QLatin1Char('"')), written.remove(QLatin1Char('"')));
        // The same pair of steps on the bare cell, without CSV quoting around it: fromText() must
        // undo asText() for names that got an apostrophe and for names that did not.
        QCOMPARE(DelimitedText::fromText(DelimitedText::asText(name)).toString(), name);
    }

    // A record as the CSV writer writes it reads back as it was, even one
    // of empty or blank fields, which unquoted would be a blank line the
    // reader skips.
    void delimitedRecordsReadBack_data()
    {
        // The last four rows are records of a single field, where nothing but quotes tells the
        // record from a blank line. The vertical tab, the em space and the no-break space count as
        // blanks just as the ordinary space does.
        QTest::addColumn<QStringList>("record");
        QTest::newRow("ordinary") << QStringList{"a@x.org", "Ann", "Lee"};
        QTest::newRow("delimiter, quote and line break") << QStringList{"Lee, Ann", "say \"hi\"", "two\r\nlines"};
        QTest::newRow("empty fields") << QStringList{"", "", ""};
        QTest::newRow("blank fields") << QStringList{"\v", "", QString(QChar(0x2003))};
        QTest::newRow("one empty field") << QStringList{""};
        QTest::newRow("one field of blanks") << QStringList{"   "};
        QTest::newRow("one vertical tab") << QStringList{"\v"};
        QTest::newRow("one no-break space") << QStringList{QString(QChar(0xA0))};
    }

    // A second record follows the one under test, so a record that is skipped, split or run into
    // the next one changes the list that is compared.
    void delimitedRecordsReadBack()
    {
        QFETCH(QStringList, record);
        for (const QChar delimiter : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
            QString written;
            DelimitedText::appendRecord(written, record, delimiter);
            DelimitedText::appendRecord(written, {"next"}, delimiter);
            QList<QStringList> read;
            // The fields are views that own no text, so they are copied into strings before they
            // are kept. Returning true asks for the next record.
            DelimitedText::read(written, delimiter, [&read](const QList<QStringView>& fields, qsizetype) {
                read << DelimitedText::toStrings(fields);
                return true;
            });
            QCOMPARE(read, (QList<QStringList>{record, {"next"}}));
        }
    }

    // Spreadsheets set to a language that writes 1,5 read commas as part
    // of a number and split at semicolons; the others split at commas.
    void spreadsheetDelimiterFollowsTheDecimalSeparator_data()
    {
        // Swiss German is there because the language alone does not decide: German in Switzerland
        // writes 1.5 and so gets the comma, while German in Germany writes 1,5 and gets the
        // semicolon.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QChar>("delimiter");
        QTest::newRow("German") << "de_DE" << QChar(u';');
        QTest::newRow("French") << "fr_FR" << QChar(u';');
        QTest::newRow("Swiss German") << "de_CH" << QChar(u',');
        QTest::newRow("US English") << "en_US" << QChar(u',');
        QTest::newRow("British English") << "en_GB" << QChar(u',');
    }

    void spreadsheetDelimiterFollowsTheDecimalSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QChar, delimiter);
        QCOMPARE(DelimitedText::spreadsheetDelimiter(QLocale(locale)), delimiter);
    }

    // Written with a semicolon, each record splits at semicolons only: a
    // cell holding one is quoted, a comma in a cell stays as it is.
    void csvExportsWithASemicolonSplitThere()
    {
        RecipientRows rows = RecipientRows::fromList({{"ann@example.org", "Ann; Jo", "Lee, Jr"}});
        // The byte-order mark is taken out, if decoding has left it in, so that the comparison is
        // about the cells alone.
        const QString list = QString::fromUtf8(RecipientCsv::encode(rows, u';')).remove(QChar(0xFEFF));
        QCOMPARE(list, QStringLiteral("E-Mail Address;First Name;Last Name\r\nann@example.org;\"Ann; Jo\";Lee, Jr\r\n"));

        DeliveryJournal::Result result;
        result.position = 1;
        result.email = QStringLiteral("ann@example.org");
        result.firstName = QStringLiteral("Ann; Jo");
        result.lastName = QStringLiteral("Lee, Jr");
        result.outcome = DeliveryJournal::Outcome::Sent;
        result.reply = QStringLiteral("250 2.0.0 Ok; queued");
        const QString results = QString::fromUtf8(ResultsCsv::text({result}, u';')).remove(QChar(0xFEFF));
        QList<QStringList> records;
        DelimitedText::read(results, u';', [&records](const QList<QStringView>& fields, qsizetype) {
            records.append(DelimitedText::toStrings(fields));
            return true;
        });
        // One record is the heading and the other the single result. Both must have nine fields:
        // without quotes, the semicolons in the first name and in the reply would make eleven of
        // the result's nine.
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].size(), 9);
        QCOMPARE(records[0][1], QStringLiteral("E-Mail Address"));
        QCOMPARE(records[1].size(), 9);
        QCOMPARE(records[1][2], QStringLiteral("Ann; Jo"));
        QCOMPARE(records[1][3], QStringLiteral("Lee, Jr"));
        QCOMPARE(records[1][6], QStringLiteral("250 2.0.0 Ok; queued"));
    }

    // A list file is a run of fields, not of lines: a comma and a line end both end a field, and
    // three fields in a row make a record. A record with an empty address is skipped, and one or
    // two fields left over at the end are dropped. The rows below follow from this counting, so a
    // change to the reader that goes by lines would break several of them.
    void reader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("records");

        const QStringList two{"a@x.org|Ann|Lee", "b@x.org|Bob|Ray"};
        QTest::newRow("as the writer writes") << "\"a@x.org\",\"Ann\",\"Lee\"\r\n\"b@x.org\",\"Bob\",\"Ray\"\r\n" << two;
        QTest::newRow("empty file") << "" << QStringList();
        QTest::newRow("only blanks") << "   " << QStringList();
        // Counted as fields, the four blank lines are an empty record, skipped for its empty
        // address, and one field left over.
        QTest::newRow("blank lines at the end")
            << "\"a@x.org\",\"Ann\",\"Lee\"\r\n\"b@x.org\",\"Bob\",\"Ray\"\r\n\r\n\r\n\r\n\r\n" << two;
        QTest::newRow("one blank line at the end") << "a@x.org,Ann,Lee\r\nb@x.org,Bob,Ray\r\n\r\n" << two;
        QTest::newRow("unquoted fields") << "a@x.org,Ann,Lee\r\nb@x.org,Bob,Ray\r\n" << two;
        QTest::newRow("line feeds alone") << "a@x.org,Ann,Lee\nb@x.org,Bob,Ray\n" << two;
        QTest::newRow("carriage returns alone") << "a@x.org,Ann,Lee\rb@x.org,Bob,Ray" << two;
        QTest::newRow("no line end after the last record") << "a@x.org,Ann,Lee\r\nb@x.org,Bob,Ray" << two;
        // Six fields on five lines, which still make two whole records.
        QTest::newRow("a record over several lines") << "a@x.org\r\nAnn\r\nLee\r\nb@x.org,Bob\nRay" << two;
        QTest::newRow("comma inside quotes") << "\"a@x.org\",\"Lee, Ann\",\" , \"" << QStringList{"a@x.org|Lee, Ann| , "};
        QTest::newRow("two fields on a line shift the records")
            << "a@x.org,Ann\r\nb@x.org,Bob,Ray\r\nc@x.org,Cy,Doe\r\n"
            << QStringList{"a@x.org|Ann|b@x.org", "Bob|Ray|c@x.org"};
        // Seven fields: "extra" becomes the address of the second record, and Ray is left over.
        QTest::newRow("four fields on a line start the next record")
            << "a@x.org,Ann,Lee,extra\r\nb@x.org,Bob,Ray\r\n"
            << QStringList{"a@x.org|Ann|Lee", "extra|b@x.org|Bob"};
        QTest::newRow("empty address skipped, names may be empty")
            << "\"\",\"Ann\",\"Lee\"\r\n\"b@x.org\",\"\",\"\"\r\n" << QStringList{"b@x.org||"};
        QTest::newRow("blanks around unquoted fields dropped, inside quotes kept")
            << "  a@x.org  ,\t Ann \t,  \"  Lee  \"  \r\n" << QStringList{"a@x.org|Ann|  Lee  "};
        QTest::newRow("doubled quotes inside quotes")
            << "\"say \"\"hi\"\"@x.org\",\"O\"\"Neil\",\"\"\"\"" << QStringList{"say \"hi\"@x.org|O\"Neil|\""};
        // A quote opens a quoted field only where the field begins, blanks aside; further in, it
        // is a letter.
        QTest::newRow("quote inside an unquoted field is kept") << "O\"Neil@x.org,Ann,Lee" << QStringList{"O\"Neil@x.org|Ann|Lee"};
        QTest::newRow("text after a closing quote is kept")
            << "\"a@x.org\" ,\"Lee\" Jr,\"B\"x" << QStringList{"a@x.org|Lee Jr|Bx"};
        QTest::newRow("comma at the very end gives an empty last field") << "a@x.org,Ann," << QStringList{"a@x.org|Ann|"};
        // The last comma starts a fourth field, which is the beginning of a record that never gets
        // its other two and is dropped.
        QTest::newRow("comma at the end after a whole record") << "a@x.org,Ann,Lee," << QStringList{"a@x.org|Ann|Lee"};
        QTest::newRow("empty line inside the file is an empty field")
            << "a@x.org,Ann,Lee\r\n\r\nb@x.org,Bob,Ray\r\n" << QStringList{"a@x.org|Ann|Lee"};
        // The end of the text closes the field, so the last name is kept and the record is whole.
        QTest::newRow("unterminated quote runs to the end") << "\"a@x.org\",\"Ann\",\"Lee" << QStringList{"a@x.org|Ann|Lee"};
        QTest::newRow("line break inside quotes is part of the field")
            << "\"a@x.org\",\"Ann\",\"Lee\r\nJr\"\r\n" << QStringList{"a@x.org|Ann|Lee\r\nJr"};
        QTest::newRow("incomplete last record dropped") << "a@x.org,Ann,Lee\r\nb@x.org,Bob\r\n" << QStringList{"a@x.org|Ann|Lee"};
        QTest::newRow("non-Latin letters") << "\"ø@x.org\",\"Ørsted\",\"日本語\"" << QStringList{"ø@x.org|Ørsted|日本語"};
        // The reader does not remove duplicates: both recipients stay, in the order of the file.
        QTest::newRow("same address twice") << "a@x.org,,\r\na@x.org,,\r\n" << QStringList{"a@x.org||", "a@x.org||"};
        // A byte-order mark past the start of the file is a letter like any other.
        QTest::newRow("byte-order mark as a field")
            << QString::fromUtf8("a@x.org,\uFEFF,Lee\r\n") << QStringList{QString::fromUtf8("a@x.org|\uFEFF|Lee")};
        QTest::newRow("byte-order mark in front of a name")
            << QString::fromUtf8("a@x.org,\"\uFEFFBø\",Lee") << QStringList{QString::fromUtf8("a@x.org|\uFEFFBø|Lee")};
    }

    // One expected result is held against each way in: decoded text, bytes without and with a
    // byte-order mark, and a file read in pieces.
    void reader()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, records);
        QCOMPARE(flatten(RecipientListFile::parse(text)), records);
        // The file reader works on the bytes and must read them alike.
        QCOMPARE(flatten(RecipientListFile::parseBytes(text.toUtf8()).toList()), records);
        QCOMPARE(flatten(RecipientListFile::parseBytes("\xEF\xBB\xBF" + text.toUtf8()).toList()), records);
        // And so must the file read a few bytes at a time: records cut by
        // the end of a piece are read whole.
        writeBytes(path("pieces.txt"), "\xEF\xBB\xBF" + text.toUtf8());
        for (const qint64 piece : {3, 4, 5, 7, 16}) {
            RecipientListFile::setPieceBytesForTests(piece);
            const RecipientListFile::ReadResult read = RecipientListFile::read(path("pieces.txt"));
            QVERIFY(!read.error);
            QCOMPARE(flatten(read.recipients.toList()), records);
        }
        // The setting outlives this test, so the tests that follow would otherwise read in tiny
        // pieces as well.
        RecipientListFile::setPieceBytesForTests(RecipientListFile::PieceBytes);
    }

    // The whole file decides its character set, whichever piece holds the
    // byte that decides it or cuts a letter in two.
    void piecesShareTheCharacterSet_data()
    {
        // The first record is the one compared, because it is read long before the byte at the end
        // that decides how its letters are to be taken.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("first");
        // The byte EB is followed by a comma and so is no UTF-8. That makes the whole file
        // Windows-1252, and the valid pair C3 BC in the first record becomes two letters.
        QTest::newRow("a Windows-1252 byte in the last piece")
            << QByteArray("a@x.org,J\xC3\xBCrgen,L\r\nb@x.org,Zo\xEB,L\r\n") << QString::fromUtf8("a@x.org|JÃ¼rgen|L");
        // Bytes 8 to 23 are letters of two or three bytes each. With pieces of 3 a cut falls at
        // byte 9, inside the first of them, and with pieces of 4 at byte 12, inside the second.
        QTest::newRow("UTF-8 letters across every piece's end")
            << QString::fromUtf8("a@x.org,日本語ØŁ€,L\r\nb@x.org,Zoë,L\r\n").toUtf8() << QString::fromUtf8("a@x.org|日本語ØŁ€|L");
        // The C3 at the very end lacks its second byte, which shows only once the file has ended.
        // An unfinished letter counts as invalid UTF-8 like any other.
        QTest::newRow("a UTF-8 letter cut off by the file's end")
            << QByteArray("a@x.org,J\xC3\xBCrgen,L\r\nb@x.org,Zo,L\xC3") << QString::fromUtf8("a@x.org|JÃ¼rgen|L");
    }

    void piecesShareTheCharacterSet()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, first);
        writeBytes(path("set.txt"), bytes);
        // The reading of the whole array is checked against the table first, then serves as the
        // measure for the readings in pieces. value(0) gives an empty string if no record was
        // read, where an index would be out of range.
        QCOMPARE(flatten(RecipientListFile::parseBytes(bytes).toList()).value(0), first);
        for (const qint64 piece : {3, 4, 5, 6, 7}) {
            RecipientListFile::setPieceBytesForTests(piece);
            const RecipientListFile::ReadResult read = RecipientListFile::read(path("set.txt"));
            QCOMPARE(flatten(read.recipients.toList()), flatten(RecipientListFile::parseBytes(bytes).toList()));
        }
        RecipientListFile::setPieceBytesForTests(RecipientListFile::PieceBytes);
    }

    void characterSets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("M\xC3\xBCller \xE2\x82\xAC") << QString::fromUtf8("Müller €");
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBFM\xC3\xBCller") << QString::fromUtf8("Müller");
        // Only the file's first mark is one; a second is a letter of the text.
        QTest::newRow("UTF-8 with two byte-order marks")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFM\xC3\xBCller") << QChar(0xFEFF) + QString::fromUtf8("Müller");
        // The bytes from 80 to 9F are where Windows-1252 has letters and signs and Latin-1 has
        // control characters, so reading the file as Latin-1 would fail here.
        QTest::newRow("Windows-1252") << QByteArray("M\xFCller \x80 \x93q\x94 \x8A\x9E")
                                      << QString::fromUtf8("Müller € “q” Šž");
        // Windows-1252 gives 81 no letter. It is kept as the character of the same number instead
        // of becoming U+FFFD.
        QTest::newRow("Windows-1252 undefined bytes kept") << QByteArray("a\x81z") << QString::fromUtf8("a\u0081z");
        QTest::newRow("one stray byte makes the whole file Windows-1252")
            << QByteArray("J\xC3\xBCrgen\r\nZo\xEB") << QString::fromUtf8("JÃ¼rgen\r\nZoë");
        QTest::newRow("plain ASCII") << QByteArray("a@x.org") << QStringLiteral("a@x.org");
    }

    void characterSets()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(RecipientListFile::decode(bytes), text);
    }

    // The list file's form is fixed: every field in quotes even if empty, quotes inside doubled,
    // CR LF after each record, the last one too, and neither heading nor byte-order mark. With no
    // rows the file is therefore empty.
    void writerIsByteExact_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one row") << QStringList{"a@x.org|Ann|Lee"} << QByteArray("\"a@x.org\",\"Ann\",\"Lee\"\r\n");
        QTest::newRow("empty names") << QStringList{"a@x.org||"} << QByteArray("\"a@x.org\",\"\",\"\"\r\n");
        QTest::newRow("two rows in order") << QStringList{"b@x|B|b", "a@x|A|a"}
                                           << QByteArray("\"b@x\",\"B\",\"b\"\r\n\"a@x\",\"A\",\"a\"\r\n");
        QTest::newRow("commas and blanks unchanged") << QStringList{" a@x |Lee, Ann| "}
                                                     << QByteArray("\" a@x \",\"Lee, Ann\",\" \"\r\n");
        QTest::newRow("quote doubled") << QStringList{"a@x|O\"Neil|\""} << QByteArray("\"a@x\",\"O\"\"Neil\",\"\"\"\"\r\n");
        QTest::newRow("UTF-8 without byte-order mark") << QStringList{"ø@x|Zoë|日本"}
                                                       << QByteArray("\"\xC3\xB8@x\",\"Zo\xC3\xAB\",\"\xE6\x97\xA5\xE6\x9C\xAC\"\r\n");
        QTest::newRow("no rows") << QStringList{} << QByteArray();
    }

    void writerIsByteExact()
    {
        QFETCH(QStringList, records);
        QFETCH(QByteArray, bytes);
        QList<Recipient> recipients;
        for (const QString& record : records) {
            const QStringList f = record.split(QLatin1Char('|'));
            recipients.append(Recipient{f[0], f[1], f[2]});
        }
        QCOMPARE(RecipientListFile::encode(recipients), bytes);
        QVERIFY(!RecipientListFile::write(path("exact.txt"), recipients));
        // write() must put the same bytes on the disk as encode() returns.
        QCOMPARE(readBytes(path("exact.txt")), bytes);
    }

    void awkwardTextsSurviveARoundTrip()
    {
        // Blanks at the ends survive because the writer quotes them, and a field that is nothing
        // but quotes and commas shows that doubling is undone. The last two are equal on purpose:
        // neither may be dropped.
        const QList<Recipient> recipients{
            {"a@x.org", "Lee, Ann", "O\"Neil"},
            {"  padded@x.org  ", "  ", ""},
            {"\"", "\"\"", ",\","},
            {"ø@x.org", "Zoë Ørsted", "Łódź 日本語 Ελληνικά"},
            {"tab@x.org", "a\tb", "\ttrailing\t"},
            {"same@x.org", "", ""},
            {"same@x.org", "", ""},
        };
        QVERIFY(!RecipientListFile::write(path("round.txt"), recipients));
        const RecipientListFile::ReadResult result = RecipientListFile::read(path("round.txt"));
        QVERIFY(result.opened);
        QVERIFY(!result.error);
        QCOMPARE(result.recipients.toList(), recipients);
    }

    void missingFileIsNotOpened()
    {
        // A missing file gives no recipients to trust but an error with a number of its own, 53,
        // where the folder in the next test gives 75. The description has to name the file.
        const RecipientListFile::ReadResult result = RecipientListFile::read(path("no such file.txt"));
        QVERIFY(!result.opened);
        QVERIFY(result.error);
        QCOMPARE(result.error->number, 53);
        QVERIFY(result.error->description.contains(QStringLiteral("no such file.txt")));
        QVERIFY(!result.error->source.isEmpty());
    }

    void folderIsNotAListFile()
    {
        const RecipientListFile::ReadResult result = RecipientListFile::read(m_dir.path());
        QVERIFY(!result.opened);
        QVERIFY(result.error);
        QCOMPARE(result.error->number, 75);
    }

    void unwritablePlaceIsReportedWithItsName()
    {
        // The folder in the path does not exist, and write() reports that instead of creating it.
        const QString target = path("missing folder/list.txt");
        const std::optional<ErrorRecord> error = RecipientListFile::write(target, {{"a@x", "", ""}});
        QVERIFY(error);
        QCOMPARE(error->number, 75);
        QVERIFY2(error->description.contains(QStringLiteral("missing folder")), qPrintable(error->description));
    }

    void existingFileIsReplaced()
    {
        // The old file is far longer than the new text, so any part of it left behind would show.
        writeBytes(path("old.txt"), QByteArray(10000, 'x'));
        QVERIFY(!RecipientListFile::write(path("old.txt"), {{"a@x", "A", "B"}}));
        QCOMPARE(readBytes(path("old.txt")), QByteArray("\"a@x\",\"A\",\"B\"\r\n"));
    }

    void failedWriteLeavesTheOldFileWhole()
    {
        // The disk fills up halfway (a file size limit stands in for it).
        const QString target = m_dir.filePath("full/list.txt");
        // A folder of its own, so that the listing at the end shows just what this write has left
        // there.
        QVERIFY(QDir().mkpath(m_dir.filePath("full")));
        writeBytes(target, QByteArray(500, 'x'));
        QList<Recipient> many;
        // A row takes at least 38 bytes, so the list comes to 76,000 or more and meets the limit
        // of 4096 well before its end.
        for (int i = 0; i < 2000; ++i)
            many.append({QStringLiteral("member%1@example.org").arg(i), "First", "Last"});
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        // Only the soft limit is lowered. The hard one keeps its value, as a process without
        // privileges may raise the soft limit again only up to that.
        rlimit small = before;
        small.rlim_cur = 4096;
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write call fail with an error instead, so this has to come before the limit is set.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is only stored here and checked further down: the limit holds for the whole
        // process, the test's own output included, so it is lifted before anything else happens.
        const std::optional<ErrorRecord> error = RecipientListFile::write(target, many);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        QVERIFY(error);
        QCOMPARE(error->number, 57);
        QVERIFY(error->description.contains("list.txt"));
        // The old 500 bytes must still be there, so the new text may take the file's place only
        // once it has been written completely.
        QCOMPARE(readBytes(target), QByteArray(500, 'x'));
        // The half-written text must not stay behind as a second file next to the list.
        QCOMPARE(QDir(m_dir.filePath("full")).entryList(QDir::Files), QStringList{"list.txt"});
    }

    // Every reader of a file decides its encoding the same way: a list
    // file in UTF-16 (either order, with or without a byte-order mark) reads
    // as the three recipients it holds, and a UTF-8 mark in front of
    // Windows-1252 bytes does not turn letters into U+FFFD.
    void encodingIsDecidedOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QString::fromUtf8("\"ann@x.org\",\"Ann\",\"Lee\"\r\n\"zoe@x.org\",\"Zoë\",\"Ørsted\"\r\n"
                                               "\"bo@x.org\",\"Bo\",\"Łódź\"\r\n");
        for (const bool little : {true, false}) {
            for (const bool mark : {true, false}) {
                // An encoder writes its mark once, at the start of its output, so each row gets a
                // new one. Without a mark the byte order has to be told from the bytes themselves.
                QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                                       mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
                const QByteArray bytes = encoder.encode(text);
                QTest::addRow("UTF-16 %s, %s", little ? "LE" : "BE", mark ? "marked" : "unmarked") << bytes;
            }
        }
        QTest::newRow("UTF-8") << ("\xEF\xBB\xBF" + text.toUtf8());
    }

    void encodingIsDecidedOnce()
    {
        QFETCH(QByteArray, bytes);
        writeBytes(path("utf16.txt"), bytes);
        const RecipientListFile::ReadResult result = RecipientListFile::read(path("utf16.txt"));
        QVERIFY(!result.error);
        QCOMPARE(flatten(result.recipients.toList()),
                 (QStringList{"ann@x.org|Ann|Lee", QString::fromUtf8("zoe@x.org|Zoë|Ørsted"),
                              QString::fromUtf8("bo@x.org|Bo|Łódź")}));
        // detect() gets the raw bytes and has to come to the same reading on its own, or the
        // import would treat the file as something other than a list.
        QCOMPARE(RecipientImport::detect(bytes).kind, RecipientImport::Kind::ListFile);
    }

    void utf8MarkBeforeWindows1252()
    {
        // FC is not valid UTF-8, so the mark does not settle the character set, yet it must still
        // be dropped. Left in, it would stand before the opening quote and become part of the
        // first address.
        writeBytes(path("marked.txt"), QByteArray("\xEF\xBB\xBF\"m\xFCller@x.org\",\"J\xFCrgen\",\"M\xFCller\"\r\n"));
        const RecipientListFile::ReadResult result = RecipientListFile::read(path("marked.txt"));
        QCOMPARE(flatten(result.recipients.toList()), QStringList{QString::fromUtf8("müller@x.org|Jürgen|Müller")});
    }

    // A record that does not fit far down the file (after the first 200)
    // keeps it from being read as a list file, which would shift every
    // record after it: the import dialog reads it by columns instead.
    void aRecordThatDoesNotFitLaterDecidesToo()
    {
        // Record 250 has four fields. Read as a list file, "extra" would become an address and
        // each recipient after it would be put together from two lines.
        QByteArray bytes;
        for (int i = 1; i <= 300; ++i) {
            bytes += i == 250 ? QByteArray("\"odd@x.org\",\"Odd\",\"One\",\"extra\"\r\n")
                              : QStringLiteral("\"r%1@x.org\",\"F%1\",\"L%1\"\r\n").arg(i).toLatin1();
        }
        QCOMPARE(RecipientImport::detect(bytes).kind, RecipientImport::Kind::Table);
        // Three fields everywhere, more than the sample: still a list file.
        QByteArray fitting;
        for (int i = 1; i <= 300; ++i)
            fitting += QStringLiteral("\"r%1@x.org\",\"F%1\",\"L%1\"\r\n").arg(i).toLatin1();
        QCOMPARE(RecipientImport::detect(fitting).kind, RecipientImport::Kind::ListFile);
        // Read by columns, the rows after the odd one keep their names.
        const RecipientImport::Detected detected = RecipientImport::detect(bytes);
        // The encoding, the kind and the settings all come from the one detect() call, as they
        // belong together.
        const RecipientImport::Result read = RecipientImport::read(TextDecoding::decode(bytes, detected.settings.encoding),
                                                                   detected.kind, detected.settings, {});
        const QList<Recipient> rows = read.recipients.toList();
        QCOMPARE(rows.size(), 300);
        QCOMPARE(rows[250].email, QStringLiteral("r251@x.org"));
        QCOMPARE(rows[250].firstName, QStringLiteral("F251"));
    }

    void windows1252FileReadsItsLetters()
    {
        // The same bytes as in the marked file but without the mark: here the invalid UTF-8 alone
        // leads to Windows-1252.
        writeBytes(path("old-system.txt"), QByteArray("\"m\xFCller@x.org\",\"J\xFCrgen\",\"M\xFCller\"\r\n"));
        const RecipientListFile::ReadResult result = RecipientListFile::read(path("old-system.txt"));
        QCOMPARE(flatten(result.recipients.toList()), QStringList{QString::fromUtf8("müller@x.org|Jürgen|Müller")});
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_RecipientListFile)
#include "tst_recipientlistfile.moc"
