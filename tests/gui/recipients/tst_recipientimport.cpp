// Recognising and reading files that are not plain list files: tables from
// spreadsheets and mail clients, vCards, other encodings; the import dialog
// and the progress of a long import.
#include "gui/recipients/ImportProgress.h"
#include "core/recipients/ColumnNames.h"
#include "core/recipients/ImportControl.h"
#include "core/recipients/ListAddresses.h"
#include "core/recipients/RecipientImport.h"
#include "core/recipients/VCardReader.h"
#include "gui/recipients/ImportDialog.h"
#include "ModalDriver.h"
#include "MainWindowFixture.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include "gui/common/CommonDialog.h"
#include <QtTest>

namespace {

using Kind = RecipientImport::Kind;
using Encoding = TextDecoding::Encoding;

// Encodes text as UTF-16 with a byte order mark in front, which is what the detection cases rely
// on. An "E" becomes 45 00 after FF FE in little-endian order, and 00 45 after FE FF in big-endian
// order.
QByteArray utf16(const QString& text, bool little)
{
    QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// Holds for characters up to U+00FF outside 0x80 to 0x9F, whose code is also their Windows-1252
// byte (é, U+00E9, is E9), and for the euro sign, which is 0x80. Other characters would be cut to
// their low byte, so a test that needs one must extend the mapping first.
QByteArray windows1252(const QString& text)
{
    QByteArray out;
    for (const QChar c : text)
        out.append(c.unicode() == 0x20AC ? '\x80' : static_cast<char>(c.unicode()));
    return out;
}

QString listText(const QList<Recipient>& list)
{
    QStringList out;
    for (const Recipient& r : list)
        out << r.email + QLatin1Char('|') + r.firstName + QLatin1Char('|') + r.lastName;
    return out.join(QLatin1Char('\n'));
}

// Reads bytes as the import dialog would with what was detected.
RecipientImport::Result readDetected(const QByteArray& bytes, RecipientImport::Detected* out = nullptr)
{
    // What was detected goes on to decode() and read() unchanged, so a wrong guess of encoding,
    // delimiter or column shows in the rows read. No address list is passed, which leaves
    // duplicates to be found within the bytes alone.
    const RecipientImport::Detected found = RecipientImport::detect(bytes);
    if (out)
        *out = found;
    const QString text = TextDecoding::decode(bytes, found.settings.encoding);
    return RecipientImport::read(text, found.kind, found.settings, {});
}

// A main window with a directory for files to import. The directory is a member of the derived
// struct, so it is removed before the window in the base is destroyed.
struct Fixture : MainWindowFixture
{
    // The window's own model, not a copy: rows appended through it are in the list that the import
    // dialog then adds to or replaces.
    RecipientListModel& list() const { return *window->recipientList(); }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // A short write counts as a failure too. qFatal() ends the whole run, since a test reading
        // half a fixture would report something misleading.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return path;
    }
    // Answers the file dialog with path and presses Import. Tests create their ModalDriver before
    // calling this, because the dialogs open during the click and the checks after the call expect
    // the import to be over.
    void importFile(const QString& path)
    {
        CommonDialog::setScript([path](CommonDialog::Mode, const QString&) { return std::optional<QString>(path); });
        control<QPushButton>("cmdImport")->click();
    }
    QTemporaryDir dir;
};

} // namespace

// Tests come in two layers. Those on recognition, counts and vCards call RecipientImport,
// TextDecoding and VCardReader directly; the others press Import in a main window and let a
// ModalDriver work the dialog. The driver's function runs while the dialog is open, so it copies
// captions and cells into locals that the test compares after importFile() returns. A failed
// QVERIFY or QCOMPARE inside that function leaves just that function, which is another reason to
// do most comparing outside it.
class tst_RecipientImport : public QObject
{
    Q_OBJECT

private slots:
    // The rows an import skips, found with the line each begins on (blank
    // lines and a field over two lines counted), and why.
    void skippedRowsWithTheirLines()
    {
        const QString text = QStringLiteral("Email,Name,Note\r\n"
                                            "ann@example.org,Ann,ok\r\n"
                                            "\r\n"
                                            "not an address,Bob,\"two\r\nlines\"\r\n"
                                            "ann@example.org,Ann again,\r\n"
                                            ",Nobody,\r\n"
                                            "=cmd@example.org,Eve,\r\n");
        RecipientImport::Settings settings;
        settings.headerRow = true;
        settings.emailColumn = 0;
        settings.firstNameColumn = 1;
        const RecipientImport::Skipped skipped = RecipientImport::skipped(text, RecipientImport::Kind::Table, settings, {});
        QCOMPARE(skipped.total, 3);
        QStringList seen;
        // The reason and the field go in through one arg() call, which replaces both places at
        // once; a percent sign in the reason could not be taken for a place to fill.
        for (const auto& row : skipped.rows)
            seen << QStringLiteral("%1 %2 %3").arg(row.line).arg(row.reason, row.fields.value(0));
        // The last entry ends in a blank because the row's first field, the address, is empty.
        QCOMPARE(seen, (QStringList{"4 Invalid address not an address", "6 Duplicate ann@example.org", "7 No address "}));
        QCOMPARE(skipped.headings, (QStringList{"Email", "Name", "Note"}));

        // As CSV: read back by a standard parser, the fields as they were.
        QTemporaryDir dir;
        QFile out(dir.filePath("skipped.csv"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(RecipientImport::skippedCsv(skipped, RecipientImport::Kind::Table));
        // Closing flushes the file, which another process is about to read.
        out.close();
        QProcess python;
        // The utf-8-sig codec drops a byte order mark, and newline='' leaves line ends to the csv
        // module, so the \r\n inside Bob's note arrives as it was written.
        python.start("/usr/bin/python3", {"-c", "import csv,sys,json\n"
                                                "print(json.dumps(list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))))",
                                          out.fileName()});
        QVERIFY(python.waitForFinished(20000));
        const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        // The heading row and the three skipped rows.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].toArray().toVariantList(), (QVariantList{"Line", "Reason", "Email", "Name", "Note"}));
        QCOMPARE(rows[1].toArray().toVariantList(), (QVariantList{"4", "Invalid address", "not an address", "Bob", "two\r\nlines"}));
    }

    // The dialog shows only the skipped rows, by line, and saves them.
    void dialogShowsAndSavesSkippedRows()
    {
        Fixture f;
        QByteArray data = "Email,Name\n";
        for (int i = 1; i <= 120; ++i)
            data += (i % 40 == 0 ? QByteArray("broken") : QByteArray("m") + QByteArray::number(i) + "@example.org") + ",M\n";
        const QString path = f.writeFile("members.csv", data);
        QTemporaryDir dir;
        // Given without an extension; the file is looked for below as to-fix.csv, so saving has to
        // add it.
        const QString saved = dir.filePath("to-fix");
        QStringList lines;
        QString reason;
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<ImportDialog*>(modal);
            QVERIFY(dialog);
            dialog->findChild<QCheckBox*>("chkShowSkipped")->setChecked(true);
            auto* table = dialog->findChild<QTableWidget*>("tblPreview");
            for (int r = 0; r < table->rowCount(); ++r)
                lines << table->verticalHeaderItem(r)->text();
            // Columns 0 to 2 are the address and the two names. This file has no further fields,
            // so the note follows at 3.
            reason = table->item(0, 3)->text();
            // Replaces the script that importFile() set, which has already answered for the file
            // to open. From here on the file dialog gives the name to save under.
            CommonDialog::setScript([&](CommonDialog::Mode, const QString&) { return std::optional<QString>(saved); });
            dialog->findChild<QPushButton*>("cmdSaveSkipped")->click();
            // Comes after saving, because Import ends the dialog and its buttons with it.
            dialog->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QCOMPARE(lines, (QStringList{"Line 41", "Line 81", "Line 121"}));
        QCOMPARE(reason, QStringLiteral("Invalid address"));
        QFile file(saved + ".csv");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved file starts with a UTF-8 byte order mark and ends its lines in \r\n, although
        // the file it came from used \n and had no mark.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBFLine,Reason,Email,Name\r\n41,Invalid address,broken,M\r\n"
                                            "81,Invalid address,broken,M\r\n121,Invalid address,broken,M\r\n"));
        QCOMPARE(f.list().count(), 117);
    }

    // The delay is shared by the whole program, and the last two tests set it to 0. Put back
    // before each test, it keeps a progress box from popping up during a short import and being
    // counted by a ModalDriver.
    void init() { ImportProgress::setShowDelay(1000); }

    // The reading column is written as "delimiter yes/no e/f/l/full", where yes means a heading
    // row and -1 means no such column. ", no 0/1/2/-1" is thus a comma file without headings:
    // address, first name, last name, and no full-name column.
    void recognisesWhatItIs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reading"); // delimiter, heading row, columns e/f/l/full
        QTest::addColumn<QString>("recipients");

        QTest::newRow("list file") << QByteArray("\"a@x.org\",\"Ann\",\"Lee\"\r\n\"b@x.org\",\"Bob\",\"Ray\"\r\n")
                                   << int(Kind::ListFile) << ", no 0/1/2/-1" << "a@x.org|Ann|Lee\nb@x.org|Bob|Ray";
        // Blank lines at the end do not stop it from being a list file; the case further down with
        // a blank line between the records is a table instead.
        QTest::newRow("list file, unquoted, blank lines at the end")
            << QByteArray("a@x.org,Ann,Lee\nb@x.org,,\n\n\n") << int(Kind::ListFile) << ", no 0/1/2/-1"
            << "a@x.org|Ann|Lee\nb@x.org||";
        QTest::newRow("heading row") << QByteArray("Email,First Name,Last Name\r\na@x.org,Ann,Lee\r\n")
                                     << int(Kind::Table) << ", yes 0/1/2/-1" << "a@x.org|Ann|Lee";
        QTest::newRow("semicolons, German headings")
            << QByteArray("E-Mail-Adresse;Vorname;Nachname\r\nanna@x.de;Anna;M\xC3\xBCller\r\nkarl@x.de;Karl;Ott\r\n")
            << int(Kind::Table) << "; yes 0/1/2/-1" << "anna@x.de|Anna|Müller\nkarl@x.de|Karl|Ott";
        // The columns are found by their headings, not their places: address 2, first name 1, last
        // name 0.
        QTest::newRow("tabs, French headings in another order")
            << QByteArray("Nom\tPr\xC3\xA9nom\tCourriel\nDupont\tAnne\tanne@x.fr\n") << int(Kind::Table)
            << "\t yes 2/1/0/-1" << "anne@x.fr|Anne|Dupont";
        QTest::newRow("Spanish") << QByteArray("Nombre;Apellidos;Correo electr\xC3\xB3nico\nLuis;Vega;luis@x.es\n")
                                 << int(Kind::Table) << "; yes 2/0/1/-1" << "luis@x.es|Luis|Vega";
        // With no columns for first and last name, the full name is split: "Anna Marie Dupont"
        // gives "Anna Marie" and "Dupont", and "Cher", having no blank, is a first name alone.
        QTest::newRow("extra columns, a Name column split at the last blank")
            << QByteArray("id,name,email,phone\n1,Anna Marie Dupont,anna@x.org,555\n2,Cher,cher@x.org,556\n")
            << int(Kind::Table) << ", yes 2/-1/-1/1" << "anna@x.org|Anna Marie|Dupont\ncher@x.org|Cher|";
        // Two headings name an e-mail address, and the primary one is taken. Display Name is not
        // used as the full name, since first and last name have columns of their own.
        QTest::newRow("mail client export")
            << QByteArray("First Name,Last Name,Display Name,Nickname,Primary Email,Secondary Email\r\n"
                          "Ann,Lee,Ann Lee,,ann@x.org,ann@home.example\r\n")
            << int(Kind::Table) << ", yes 4/0/1/-1" << "ann@x.org|Ann|Lee";
        // "E-mail 1 - Type" also speaks of e-mail but holds "* Home", so the match has to pass
        // over it to the Value column at 4.
        QTest::newRow("address book export with typed e-mail columns")
            << QByteArray("Name,Given Name,Family Name,E-mail 1 - Type,E-mail 1 - Value\r\n"
                          "Ann Lee,Ann,Lee,* Home,ann@x.org\r\n")
            << int(Kind::Table) << ", yes 4/1/2/-1" << "ann@x.org|Ann|Lee";
        QTest::newRow("one column of addresses") << QByteArray("a@x.org\nb@x.org\n") << int(Kind::Table)
                                                 << ", no 0/-1/-1/-1" << "a@x.org||\nb@x.org||";
        // Two fields in every record: the second is read as the first name, and there is no column
        // for a last name.
        QTest::newRow("two fields a line") << QByteArray("a@x.org,Ann\nb@x.org,Bob\n") << int(Kind::Table)
                                           << ", no 0/1/-1/-1" << "a@x.org|Ann|\nb@x.org|Bob|";
        // A list file with a record that is not three fields keeps the
        // program's order and every name.
        QTest::newRow("list file with a short first record")
            << QByteArray("\"a@x.org\",\"Ann\"\r\n\"b@x.org\",\"Bob\",\"Ray\"\r\n") << int(Kind::Table) << ", no 0/1/2/-1"
            << "a@x.org|Ann|\nb@x.org|Bob|Ray";
        // The four-field record makes this a table, and the addresses still count as coming first
        // although the first one is empty. Ann's row has no address and is not imported; the "x"
        // does not disturb Cy's names.
        QTest::newRow("list file with an empty first address")
            << QByteArray("\"\",\"Ann\",\"Lee\"\r\n\"b@x.org\",\"Bob\",\"Ray\"\r\n\"c@x.org\",\"Cy\",\"Day\",\"x\"\r\n")
            << int(Kind::Table) << ", no 0/1/2/-1" << "b@x.org|Bob|Ray\nc@x.org|Cy|Day";
        // Without headings, and with the address in another place than the first, nothing tells
        // which name is which. The name columns stay unset rather than guessed.
        QTest::newRow("address not first, no headings")
            << QByteArray("Ann;Lee;ann@x.org\nBob;Ray;bob@x.org\n") << int(Kind::Table) << "; no 2/-1/-1/-1"
            << "ann@x.org||\nbob@x.org||";
        // Inside quotes a semicolon and a line break belong to the field, and a doubled quote
        // stands for one, so "Say ""Bo""" reads as Say "Bo".
        QTest::newRow("quoted delimiter and line break in a field")
            << QByteArray("email;first;last\r\n\"a@x.org\";\"Ann; Jr\";\"Lee\r\nSmith\"\r\nb@x.org;\"Say \"\"Bo\"\"\";Ray\r\n")
            << int(Kind::Table) << "; yes 0/1/2/-1" << "a@x.org|Ann; Jr|Lee\r\nSmith\nb@x.org|Say \"Bo\"|Ray";
        // The literal is split after \xBF because the E of Email is a hexadecimal digit and would
        // otherwise be read as part of the escape.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF" "Email;Name\r\nz@x.org;Zo\xC3\xAB Kay\r\n")
                                        << int(Kind::Table) << "; yes 0/-1/-1/1" << "z@x.org|Zoë|Kay";
        QTest::newRow("UTF-16 LE with BOM") << utf16("Email\tFirst Name\r\nz@x.org\tZoë\r\n", true)
                                            << int(Kind::Table) << "\t yes 0/1/-1/-1" << "z@x.org|Zoë|";
        QTest::newRow("UTF-16 BE with BOM") << utf16("Email,Vorname\r\nj@x.de,Jürgen\r\n", false) << int(Kind::Table)
                                            << ", yes 0/1/-1/-1" << "j@x.de|Jürgen|";
        // The é in Prénom is the single byte E9 followed by an n, which is not valid UTF-8. That
        // is what gives the encoding away, as there is no byte order mark.
        QTest::newRow("Windows-1252") << windows1252("Courriel;Prénom;Nom\r\nr@x.fr;Renée;Côté €\r\n")
                                      << int(Kind::Table) << "; yes 0/1/2/-1" << "r@x.fr|Renée|Côté €";
        // Each record has three fields, but the blank line between them makes it a table, read in
        // the same column order.
        QTest::newRow("blank line inside a three-column file")
            << QByteArray("a@x.org,Ann,Lee\n\nb@x.org,Bob,Ray\n") << int(Kind::Table) << ", no 0/1/2/-1"
            << "a@x.org|Ann|Lee\nb@x.org|Bob|Ray";
        QTest::newRow("empty") << QByteArray() << int(Kind::Empty) << "" << "";
        QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n") << int(Kind::Empty) << "" << "";
        // The length is given because the bytes contain zeros; without it the array would end at
        // the first one, after five bytes.
        QTest::newRow("binary") << QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14)
                                << int(Kind::Binary) << "" << "";
    }

    void recognisesWhatItIs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, reading);
        QFETCH(QString, recipients);
        RecipientImport::Detected found;
        const RecipientImport::Result result = readDetected(bytes, &found);
        QCOMPARE(int(found.kind), kind);
        // Empty and binary input has no reading, so the settings found for it are not compared.
        if (!reading.isEmpty()) {
            const RecipientImport::Settings& s = found.settings;
            const QString seen = QStringLiteral("%1 %2 %3/%4/%5/%6")
                                     .arg(s.delimiter, s.headerRow ? "yes" : "no")
                                     .arg(s.emailColumn)
                                     .arg(s.firstNameColumn)
                                     .arg(s.lastNameColumn)
                                     .arg(s.fullNameColumn);
            QCOMPARE(seen, reading);
        }
        // The rows are compared for tables, where they depend on the detected delimiter, columns
        // and encoding.
        if (kind == int(Kind::Table))
            QCOMPARE(listText(result.recipients.toList()), recipients);
    }

    // The false cases are byte sequences that look like UTF-8 at first but break one of its rules,
    // such as a character written longer than needed or one outside Unicode's range.
    void utf8IsToldFromWindows1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ASCII") << QByteArray("plain ascii, longer than eight bytes") << true;
        QTest::newRow("two, three and four bytes") << QByteArray("Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80 end") << true;
        // Split so that the e after \xE9 is a letter of its own and not a third hexadecimal digit.
        // E9 would begin a three-byte character, and e does not continue it.
        QTest::newRow("Windows-1252 letter") << QByteArray("Ren\xE9" "e") << false;
        // E2 announces three bytes and the text ends after two.
        QTest::newRow("cut off at the end") << QByteArray("abc\xE2\x82") << false;
        // C0 AF would decode to 2F, a slash, which has to be written as one byte; the next case
        // spells the same slash in three.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
        // ED A0 80 would be U+D800, a UTF-16 surrogate and not a character.
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        // F4 90 80 80 would be U+110000, one past the last code point.
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("lone continuation byte") << QByteArray("abcdefgh\x80") << false;
    }

    void utf8IsToldFromWindows1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QCOMPARE(TextDecoding::isUtf8(bytes), utf8);
        // For bytes without a byte order mark, detection has to agree with the strict check: UTF-8
        // exactly when they are valid, which includes plain ASCII.
        QCOMPARE(TextDecoding::detect(bytes) == Encoding::Utf8, utf8);
    }

    void countsAndSkips_data()
    {
        QTest::addColumn<bool>("skipInvalid");
        QTest::addColumn<bool>("skipDuplicates");
        QTest::addColumn<QStringList>("known"); // the list's addresses, when adding
        QTest::addColumn<QString>("counts");    // rows valid invalid duplicates imported empty
        QTest::addColumn<QString>("emails");
        QTest::newRow("both skipped") << true << true << QStringList() << "5 4 1 1 3 2" << "a@x.org b@x.org c@x.org";
        QTest::newRow("keep invalid") << false << true << QStringList() << "5 4 1 1 4 2"
                                      << "a@x.org not-an-address b@x.org c@x.org";
        QTest::newRow("keep duplicates") << true << false << QStringList() << "5 4 1 1 4 2"
                                         << "a@x.org A@X.org b@x.org c@x.org";
        QTest::newRow("adding: the list's addresses count") << true << true << QStringList{"b@x.org"} << "5 4 1 2 2 2"
                                                            << "a@x.org c@x.org";
    }

    void countsAndSkips()
    {
        QFETCH(bool, skipInvalid);
        QFETCH(bool, skipDuplicates);
        QFETCH(QStringList, known);
        QFETCH(QString, counts);
        QFETCH(QString, emails);
        // A row of empty cells is no recipient and no invalid address: it
        // is counted apart and skipped without a word.
        const QString text = QStringLiteral("email\na@x.org\nnot-an-address\nA@X.org\nb@x.org\n\"\"\n , \nc@x.org\n");
        RecipientImport::Settings s;
        s.headerRow = true;
        s.skipInvalid = skipInvalid;
        s.skipDuplicates = skipDuplicates;
        RecipientRows list;
        for (const QString& k : known)
            list.append(k, {}, {});
        ListAddresses addresses(list);
        // The addresses of the list are indexed before read() and skipped() look anything up in
        // them.
        addresses.index();
        const RecipientImport::Result r = RecipientImport::read(text, Kind::Table, s, &addresses);
        const RecipientImport::Counts& c = r.counts;
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6").arg(c.rows).arg(c.valid).arg(c.invalid).arg(c.duplicates).arg(c.imported).arg(c.empty),
                 counts);
        const RecipientImport::Skipped skipped = RecipientImport::skipped(text, Kind::Table, s, &addresses, 100);
        for (const auto& row : skipped.rows)
            QVERIFY2(row.line != 6 && row.line != 7, qPrintable(QStringLiteral("empty row on line %1 said as skipped").arg(row.line)));
        QStringList seen;
        for (const Recipient& person : r.recipients.toList())
            seen << person.email;
        QCOMPARE(seen.join(' '), emails);
    }

    void vCards_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("recipients");
        // N and FN disagree here, and N decides: first name Renée and last name Côté, not the
        // longer text of FN. Each property is decoded by its own CHARSET, so =E9 in Latin-1 and
        // =C3=A9 in UTF-8 both give é. The address marked PREF wins over the one before it.
        QTest::newRow("2.1, quoted-printable in Latin-1, soft break, preferred address")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                          "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:C=F4t=E9;Ren=E9e\r\n"
                          "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Ren=C3=A9e C=C3=B4t=C3=A9 de la Tr=\r\n"
                          "es Longue\r\n"
                          "EMAIL;INTERNET:renee@work.example\r\n"
                          "EMAIL;INTERNET;PREF:renee@home.example\r\n"
                          "END:VCARD\r\n")
            << "renee@home.example|Renée|Côté";
        QTest::newRow("3.0, folded lines, escapes, TYPE=pref")
            << QByteArray("BEGIN:VCARD\nVERSION:3.0\nN:Lee\\, Jr;Ann;;;\nFN:Ann Lee\n"
                          "EMAIL;TYPE=INTERNET,HOME:ann@home.exa\n mple\n"
                          "item1.EMAIL;TYPE=INTERNET,pref:ann@work.example\nEND:VCARD\n"
                          "BEGIN:VCARD\nVERSION:3.0\nFN:Bob Ray\nEMAIL:bob@x.org\nEND:VCARD\n")
            << "ann@work.example|Ann|Lee, Jr\nbob@x.org|Bob|Ray";
        // The reader keeps the card without an address, its address empty; it is the import that
        // later counts it as invalid.
        QTest::newRow("4.0, PREF=1, a card without an address")
            << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Zoë Kay\r\nN:Kay;Zoë;;;\r\n"
                          "EMAIL;TYPE=work:zoe@work.example\r\nEMAIL;PREF=1:zoe@x.org\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Nobody\r\nTEL:555\r\nEND:VCARD\r\n")
            << "zoe@x.org|Zoë|Kay\n|Nobody|";
        // A name in 2,000 soft-broken lines: joined once, every piece kept.
        QByteArray longName = "BEGIN:VCARD\r\nVERSION:2.1\r\nEMAIL:long@x.org\r\nFN;ENCODING=QUOTED-PRINTABLE:Ann";
        // Each turn ends a line with a soft break and puts one é, C3 A9, on the next.
        for (int i = 0; i < 2000; ++i)
            longName += "=\r\n=C3=A9";
        longName += " Lee\r\nEND:VCARD\r\n";
        QTest::newRow("quoted-printable over 2,000 lines") << longName << "long@x.org|Ann" + QString(2000, u'é') + "|Lee";
        // Two kinds of folding in order: the parameter has to be unfolded first to read
        // QUOTED-PRINTABLE, and only then can the = at the end of a line be known as a soft break.
        // That break also falls between the two bytes of é, so the bytes must be joined before
        // they are decoded.
        QTest::newRow("the encoding folded inside the parameters")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nEMAIL:fold@x.org\r\nFN;ENCODING=QUOTED-PRIN\r\n TABLE:Ren=C3=\r\n"
                          "=A9e Lee\r\nEND:VCARD\r\n")
            << "fold@x.org|Renée|Lee";
    }

    // The dialog's preview and counts read as many cards as they show, and
    // the import can be cancelled in the middle of a file.
    void vCardsAreReadAsFarAsAsked()
    {
        QByteArray bytes;
        for (int i = 0; i < 3000; ++i)
            bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann" + QByteArray::number(i) + ";;;\r\nEMAIL:ann"
                     + QByteArray::number(i) + "@x.org\r\nEND:VCARD\r\n";
        const QString text = QString::fromLatin1(bytes);
        // The third argument is the most cards to read, so a preview does not pay for the other
        // 2,995.
        QCOMPARE(VCardReader::read(text, nullptr, 5).size(), 5);
        ImportControl control;
        QCOMPARE(VCardReader::read(text, &control).size(), 3000);
        // Progress is counted in characters of the text, and a complete read ends at exactly its
        // length, which lets a progress bar fill up.
        QCOMPARE(control.done.load(), qint64(text.size()));
        ImportControl cancelled;
        // Set before the read begins. The reader may return some cards before it notices, so the
        // check asks for fewer than all rather than none.
        cancelled.cancelled = true;
        QVERIFY(VCardReader::read(text, &cancelled).size() < 3000);
        RecipientImport::Settings settings;
        QVERIFY(RecipientImport::read(text, Kind::VCard, settings, {}, &cancelled).cancelled);
        // Reading stops after 100 rows, and partial says that the counts do not speak for the
        // whole file.
        const RecipientImport::Result counted = RecipientImport::read(text, Kind::VCard, settings, {}, nullptr, 100);
        QCOMPARE(counted.counts.rows, 100);
        QVERIFY(counted.counts.partial);
    }

    // What a file's first line may cost is bounded: a heading longer than a
    // few hundred characters is no column name, and columns past the first
    // thousand are neither looked at nor offered.
    void headingsAreBounded()
    {
        // The heading contains "email" but is five characters over the limit, so it is passed
        // over.
        QCOMPARE(ColumnNames::find({QString(ColumnNames::LongestHeading, u'x') + "email"}, ColumnNames::Role::Email), -1);
        QCOMPARE(ColumnNames::find({"Name", "E-mail"}, ColumnNames::Role::Email), 1);
        // Fills each place that is looked at, so that Email comes one past the last and is not
        // found.
        QStringList wide(ColumnNames::MostColumns, QStringLiteral("x"));
        wide << QStringLiteral("Email");
        QCOMPARE(ColumnNames::find(wide, ColumnNames::Role::Email), -1);
        QByteArray row;
        for (int i = 0; i < 5000; ++i)
            row += i ? ",c" : "c";
        RecipientImport::Settings settings;
        // The row has 5,000 columns, and both the headings and the cells must be cut to the same
        // limit; otherwise they would no longer line up.
        const RecipientImport::Table table =
            RecipientImport::preview(QString::fromLatin1(row + "\n" + row + "\n"), Kind::Table, settings, 2);
        QCOMPARE(table.headings.size(), ColumnNames::MostColumns);
        QCOMPARE(table.rows.value(0).size(), ColumnNames::MostColumns);
    }

    void vCards()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, recipients);
        const RecipientImport::Detected found = RecipientImport::detect(bytes);
        QCOMPARE(found.kind, Kind::VCard);
        QCOMPARE(listText(VCardReader::read(TextDecoding::decode(bytes, found.settings.encoding))), recipients);
        // Through the import, the card without an address is an invalid row.
        const RecipientImport::Result r = readDetected(bytes);
        // The expected text has one line a card, so its line breaks plus one give the number of
        // rows: two for the card of Zoë and the one without an address. No address repeats in
        // these cases, so what is imported equals what is valid, one in that case.
        QCOMPARE(r.counts.rows, qsizetype(recipients.count('\n') + 1));
        QCOMPARE(r.recipients.size(), r.counts.valid);
    }

    void dialogShowsTheFileAsItWillBeImported()
    {
        Fixture f;
        f.window->AddToRecipientList("kept@x.org", "Kept", "");
        // The four rows are one of each kind that matters: a plain one, an invalid address, the
        // first address again in capital letters, and a second plain one.
        const QString path = f.writeFile("members.csv", "Name;E-Mail;Phone\r\nAnna Marie Dupont;anna@x.org;1\r\n"
                                                        "Bad Row;not an address;2\r\nAnna Again;ANNA@x.org;3\r\n"
                                                        "Karl Ott;karl@x.de;4\r\n");
        QStringList previewRow;
        QString counts;
        QStringList chosen;
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<ImportDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->findChild<QComboBox*>("cboDelimiter")->currentText(), QStringLiteral("Semicolon (;)"));
            QVERIFY(dialog->findChild<QCheckBox*>("chkHeader")->isChecked());
            // A column choice shows its heading with a sample from the first row, and "(none)"
            // where no column was found. The file has one Name column, so just the full name is
            // set beside the address.
            for (const char* name : {"cboEmail", "cboFirstName", "cboLastName", "cboFullName"})
                chosen << dialog->findChild<QComboBox*>(name)->currentText();
            auto* table = dialog->findChild<QTableWidget*>("tblPreview");
            // Rows that will be skipped are previewed as well, with the reason in the last column.
            QCOMPARE(table->rowCount(), 4);
            // Row 1 is the invalid one. Its name is shown already split, then Phone as a further
            // field, then the note.
            for (int c = 0; c < table->columnCount(); ++c)
                previewRow << table->item(1, c)->text();
            counts = dialog->findChild<QLabel*>("lblCounts")->text();
            dialog->findChild<QRadioButton*>("optAdd")->click();
            dialog->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QCOMPARE(driver.shown(), 1);
        QCOMPARE(chosen, (QStringList{"E-Mail (anna@x.org)", "(none)", "(none)", "Name (Anna Marie Dupont)"}));
        // The column no choice takes comes along as a field, shown in the preview.
        QCOMPARE(previewRow, (QStringList{"not an address", "Bad", "Row", "2", "Invalid address: skipped"}));
        QCOMPARE(counts, QStringLiteral("4 rows: 3 valid, 1 invalid address, 1 duplicate. 2 will be imported."));
        QCOMPARE(listText(f.list().recipients()),
                 QStringLiteral("kept@x.org|Kept|\nanna@x.org|Anna Marie|Dupont\nkarl@x.de|Karl|Ott"));
        // Positions count from 1, so this is Karl, the last row that was added.
        QCOMPARE(f.list().selectedPosition(), 3);
    }

    void dialogChoicesChangeTheImport()
    {
        Fixture f;
        f.window->AddToRecipientList("old@x.org", "", "");
        // Read as UTF-8 it is not; the user also turns the heading row off.
        const QString path = f.writeFile("list.tsv", windows1252("r@x.fr\tRenée\tCôté\tx\r\ns@x.fr\tSé\tBé\tx\r\n"));
        // The two name choices are swapped on purpose: column 1 goes to the last name and column 2
        // to the first. The result can then come only from the user's choice and not from what was
        // detected.
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<ImportDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->findChild<QComboBox*>("cboEncoding")->currentText(),
                     QStringLiteral("Windows-1252 (Western European)"));
            QCOMPARE(dialog->findChild<QComboBox*>("cboDelimiter")->currentText(), QStringLiteral("Tab"));
            auto* last = dialog->findChild<QComboBox*>("cboLastName");
            // The entries carry the file's column number as their data, so they are found by it
            // and not by their place in the box, where "(none)" also has an entry.
            last->setCurrentIndex(last->findData(1));
            auto* first = dialog->findChild<QComboBox*>("cboFirstName");
            first->setCurrentIndex(first->findData(2));
            // Preview column 2 is the last name. It must show the new choice at once, before
            // Import is pressed.
            QCOMPARE(dialog->findChild<QTableWidget*>("tblPreview")->item(0, 2)->text(), QStringLiteral("Renée"));
            // Into a list with rows, adding is the default; replacing is one click away.
            QVERIFY(dialog->findChild<QRadioButton*>("optAdd")->isChecked());
            dialog->findChild<QRadioButton*>("optReplace")->click();
            dialog->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QCOMPARE(listText(f.list().recipients()), QStringLiteral("r@x.fr|Côté|Renée\ns@x.fr|Bé|Sé"));
        // And undone in one step.
        f.window->listHistory()->undo();
        // Replacing the rows is one entry in the history, so a single undo brings back the old
        // list.
        QCOMPARE(listText(f.list().recipients()), QStringLiteral("old@x.org||"));
    }

    void cancelAndUnreadableFilesLeaveTheList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("warning");
        QTest::newRow("dialog cancelled") << QByteArray("Email\na@x.org\n") << QString();
        // The length is given because of the zero bytes. An empty warning in the other case means
        // that the dialog opens and is cancelled; a text here means that a message box takes its
        // place.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                << "\"in.dat\" is not a text file, so no recipients can be read from it.";
    }

    void cancelAndUnreadableFilesLeaveTheList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        Fixture f;
        f.window->AddToRecipientList("stays@x.org", "", "");
        ModalDriver driver([](QWidget* modal) { modal->findChild<QPushButton*>("cmdCancel")->click(); });
        f.importFile(f.writeFile("in.dat", bytes));
        QCOMPARE(listText(f.list().recipients()), QStringLiteral("stays@x.org||"));
        // Exactly one of the two appears: the import dialog for a readable file, or the warning
        // for one that is not text.
        QCOMPARE(driver.shown(), warning.isEmpty() ? 1 : 0);
        QCOMPARE(f.boxes.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty()) {
            QCOMPARE(f.boxes[0].icon, QMessageBox::Warning);
            QVERIFY2(f.boxes[0].text.startsWith(warning), qPrintable(f.boxes[0].text));
            QVERIFY(f.boxes[0].text.endsWith("The list was not changed."));
        }
    }

    // The other columns are offered as fields, ticked and under their
    // headings; unticked ones stay out, renamed ones come under the new
    // name (numbered where it is taken), and the preview shows them so.
    void dialogKeepsRenamesAndLeavesOutColumns()
    {
        Fixture f;
        const QString path = f.writeFile("members.csv", "E-Mail;Name;Company;Member No;Notes;Salutation\r\n"
                                                        "ann@x.org;Ann Lee;Lee & Sons;1001;owes;Dear Ann\r\n"
                                                        "bob@x.org;Bob Ray;;1002;;Dear Bob\r\n");
        QStringList offered;
        QStringList previewHeadings;
        ModalDriver driver([&](QWidget* modal) {
            auto* fields = modal->findChild<QTableWidget*>("tblFields");
            QVERIFY(fields);
            // Column 0 holds the tick and the name the field will get, column 1 the heading in the
            // file.
            for (int r = 0; r < fields->rowCount(); ++r)
                offered << fields->item(r, 0)->text() + (fields->item(r, 0)->checkState() == Qt::Checked ? "+" : "-");
            // Looks a row up by the file's heading, which stays as it is when column 0 is renamed.
            const auto rowOf = [fields](const QString& heading) {
                for (int r = 0; r < fields->rowCount(); ++r)
                    if (fields->item(r, 1)->text() == heading)
                        return r;
                return -1;
            };
            fields->item(rowOf("Notes"), 0)->setCheckState(Qt::Unchecked);
            fields->item(rowOf("Member No"), 0)->setText("Member");
            // A name the program gives its own field: numbered.
            fields->item(rowOf("Salutation"), 0)->setText("first name");
            auto* preview = modal->findChild<QTableWidget*>("tblPreview");
            for (int c = 0; c < preview->columnCount(); ++c)
                previewHeadings << preview->horizontalHeaderItem(c)->text();
            modal->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QCOMPARE(driver.shown(), 1);
        QCOMPARE(offered, (QStringList{"Company+", "Member No+", "Notes+", "Salutation+"}));
        // Notes is gone from the preview, and the "Note" at the end is the preview's own column of
        // remarks. "first name" clashes with the program's First Name whatever its capital
        // letters, so it gets a 2.
        QCOMPARE(previewHeadings,
                 (QStringList{"E-Mail Address", "First Name", "Last Name", "Company", "Member", "first name 2", "Note"}));
        const RecipientRows& rows = f.list().rows();
        QCOMPARE(rows.fieldNames(), (QStringList{"Company", "Member", "first name 2"}));
        QCOMPARE(f.list().at(1), (Recipient{"ann@x.org", "Ann", "Lee", rows.fieldNames(), {"Lee & Sons", "1001", "Dear Ann"}}));
        // Bob has no company, but the empty value stays in its place; without it 1002 would move
        // under Company.
        QCOMPARE(f.list().at(2).fieldValues, (QStringList{"", "1002", "Dear Bob"}));
    }

    // Records of unequal length, through the dialog as it opens: without a
    // heading row and with the addresses first, the second and third
    // columns are the names whatever the first record's length, a column
    // only later records have is kept as a field, and a short record keeps
    // what it has.
    void dialogReadsRecordsOfUnequalLength_data()
    {
        // The recipients are written with their further fields after the names, so a row in a list
        // with one such field has three bars even when that field is empty.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("recipients"); // address|first|last, then the further fields
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("two fields, then three")
            << QByteArray("\"a@x.org\",\"Ann\"\r\n\"b@x.org\",\"Bob\",\"Ray\"\r\n") << "a@x.org|Ann|\nb@x.org|Bob|Ray"
            << QStringList();
        QTest::newRow("the address alone, then three and two")
            << QByteArray("a@x.org\nb@x.org,Bob,Ray\nc@x.org,Cy\n") << "a@x.org||\nb@x.org|Bob|Ray\nc@x.org|Cy|"
            << QStringList();
        QTest::newRow("two, then four: the fourth a field")
            << QByteArray("a@x.org;Ann\nb@x.org;Bob;Ray;Chess\n") << "a@x.org|Ann||\nb@x.org|Bob|Ray|Chess"
            << QStringList{"Column 4"};
        QTest::newRow("three, a short one between")
            << QByteArray("a@x.org,Ann,Lee\nb@x.org\nc@x.org,Cy,Day\n") << "a@x.org|Ann|Lee\nb@x.org||\nc@x.org|Cy|Day"
            << QStringList();
        QTest::newRow("a heading row, a short first record")
            << QByteArray("Email,First Name,Last Name\na@x.org,Ann\nb@x.org,Bob,Ray\n") << "a@x.org|Ann|\nb@x.org|Bob|Ray"
            << QStringList();
    }
    void dialogReadsRecordsOfUnequalLength()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, recipients);
        QFETCH(QStringList, fields);
        Fixture f;
        const QString path = f.writeFile("club.txt", bytes);
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<ImportDialog*>(modal);
            QVERIFY(dialog);
            dialog->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QCOMPARE(driver.shown(), 1);
        QStringList got;
        for (int p = 1; p <= f.list().count(); ++p) {
            const Recipient r = f.list().at(p);
            // The three fixed parts come first and the further fields after them, all joined
            // alike, so a value that slipped from a name into a field would still show in the
            // number of bars.
            got << (QStringList{r.email, r.firstName, r.lastName} + r.fieldValues).join(QLatin1Char('|'));
        }
        QCOMPARE(got.join(QLatin1Char('\n')), recipients);
        QCOMPARE(f.list().rows().fieldNames(), fields);
    }

    // A file of many columns: the preview shows the first twenty fields and
    // how many more there are; every one of them comes into the list.
    void previewShowsTheFirstFieldsOfAWideFile()
    {
        Fixture f;
        QByteArray heading = "Email";
        QByteArray row = "ann@x.org";
        // Thirty fields besides the address, numbered from 1 so that a heading and its value can
        // be matched by eye.
        for (int c = 1; c <= 30; ++c) {
            heading += ",Field " + QByteArray::number(c);
            row += ",v" + QByteArray::number(c);
        }
        const QString path = f.writeFile("wide.csv", heading + "\r\n" + row + "\r\n");
        QStringList headings;
        QStringList cells;
        ModalDriver driver([&](QWidget* modal) {
            auto* preview = modal->findChild<QTableWidget*>("tblPreview");
            QVERIFY(preview);
            for (int c = 0; c < preview->columnCount(); ++c) {
                headings << preview->horizontalHeaderItem(c)->text();
                // A cell may have no item at all, and asking it for its text would then crash; it
                // is noted as empty instead.
                cells << (preview->item(0, c) ? preview->item(0, c)->text() : QString());
            }
            modal->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QCOMPARE(driver.shown(), 1);
        // The address and the two names, twenty fields, then the column that says how many are
        // left out and the note. Field 20 is therefore at 3 + 19 = 22.
        QCOMPARE(headings.size(), 3 + 20 + 2);
        QCOMPARE(headings.mid(3, 2), (QStringList{"Field 1", "Field 2"}));
        QCOMPARE(headings.at(22), QStringLiteral("Field 20"));
        QCOMPARE(headings.at(23), QStringLiteral("(10 more fields)"));
        QCOMPARE(headings.last(), QStringLiteral("Note"));
        QCOMPARE(cells.at(22), QStringLiteral("v20"));
        QCOMPARE(cells.at(23), QString());
        // The limit is the preview's alone: all thirty fields reach the list, down to the last
        // value.
        QCOMPARE(f.list().rows().fieldNames().size(), 30);
        QCOMPARE(f.list().at(1).fieldValues.last(), QStringLiteral("v30"));
    }

    // Added to a list, the rows whose address the list has are counted as
    // duplicates and skipped, in the dialog's counts and in the import.
    void addingSkipsAddressesTheListHas()
    {
        Fixture f;
        f.list().append(Recipient{"Ann@X.org ", "Ann", "Lee"});
        f.list().append(Recipient{"cy@x.org", "Cy", "Cole"});
        const QString path = f.writeFile("more.csv", "Email,First\r\nann@x.org,Ann\r\nbo@x.org,Bo\r\n"
                                                     "CY@x.org,Cy\r\nbo@x.org,Bo\r\n");
        QString counts;
        QStringList notes;
        ModalDriver driver([&](QWidget* modal) {
            QVERIFY(modal->findChild<QRadioButton*>("optAdd")->isChecked());
            counts = modal->findChild<QLabel*>("lblCounts")->text();
            auto* preview = modal->findChild<QTableWidget*>("tblPreview");
            // The note is the last column however many fields come before it.
            for (int r = 0; r < preview->rowCount(); ++r)
                notes << preview->item(r, preview->columnCount() - 1)->text();
            modal->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QCOMPARE(driver.shown(), 1);
        // Ann and Cy are in the list already; Bo is new the first time and repeats within the file
        // the second time. That makes three duplicates and one row to import.
        QCOMPARE(notes, (QStringList{"Duplicate: skipped", "", "Duplicate: skipped", "Duplicate: skipped"}));
        QVERIFY2(counts.contains("3 duplicates") && counts.contains("1 will be imported"), qPrintable(counts));
        // The rows the list had are left as they were, down to the blank after Ann's address.
        QCOMPARE(listText(f.list().recipients()), QStringLiteral("Ann@X.org |Ann|Lee\ncy@x.org|Cy|Cole\nbo@x.org|Bo|"));
    }

    // One of each count reads in the singular: "1 row", "1 invalid address".
    void countsOfOneAreSingular_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        // Three rows: Ann twice and one invalid address. Both Anns are valid and the second is the
        // duplicate, so one is imported.
        QTest::newRow("one invalid, one duplicate")
            << QByteArray("Email,First\r\nann@x.org,Ann\r\nnot an address,Bad\r\nann@x.org,Ann\r\n")
            << QStringLiteral("3 rows: 2 valid, 1 invalid address, 1 duplicate. 1 will be imported.");
        // One takes the singular and zero the plural: "0 invalid addresses", "0 duplicates".
        QTest::newRow("one row") << QByteArray("Email,First\r\nbo@x.org,Bo\r\n")
                                 << QStringLiteral("1 row: 1 valid, 0 invalid addresses, 0 duplicates. 1 will be imported.");
    }

    void countsOfOneAreSingular()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        Fixture f;
        const QString path = f.writeFile("counts.csv", file);
        QString counts;
        ModalDriver driver([&](QWidget* modal) {
            counts = modal->findChild<QLabel*>("lblCounts")->text();
            modal->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QCOMPARE(driver.shown(), 1);
        QCOMPARE(counts, expected);
    }

    // A card's organisation (with its units) and title come as fields.
    void vCardsBringOrganizationAndTitle()
    {
        // In ORG an escaped semicolon belongs to the name and a bare one begins a unit, so "Lee \;
        // Sons;Accounts" reads as "Lee ; Sons, Accounts". The second card has neither property.
        const QByteArray cards("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nEMAIL:ann@x.org\r\n"
                               "ORG:Lee \\; Sons;Accounts\r\nTITLE:Treasurer\\, retired\r\nEND:VCARD\r\n"
                               "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob Ray\r\nEMAIL:bob@x.org\r\nEND:VCARD\r\n");
        const RecipientImport::Result read = readDetected(cards);
        QCOMPARE(read.recipients.fieldNames(), (QStringList{"Organization", "Title"}));
        QCOMPARE(read.recipients.at(0).fieldValues, (QStringList{"Lee ; Sons, Accounts", "Treasurer, retired"}));
        // A card without the properties still gets a value for each field name, empty, so that
        // values and names keep the same order and number.
        QCOMPARE(read.recipients.at(1).fieldValues, (QStringList{"", ""}));

        // Through the dialog, the title left out.
        Fixture f;
        const QString path = f.writeFile("contacts.vcf", cards);
        ModalDriver driver([&](QWidget* modal) {
            auto* fields = modal->findChild<QTableWidget*>("tblFields");
            QCOMPARE(fields->rowCount(), 2);
            // Row 1 is Title, offered after Organization.
            fields->item(1, 0)->setCheckState(Qt::Unchecked);
            modal->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QCOMPARE(f.list().rows().fieldNames(), (QStringList{"Organization"}));
        QCOMPARE(f.list().at(1).fieldValues, (QStringList{"Lee ; Sons, Accounts"}));
    }

    void vCardFileGoesThroughTheDialog()
    {
        Fixture f;
        const QString path = f.writeFile("contacts.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\n"
                                                         "EMAIL:ann@x.org\r\nEND:VCARD\r\n");
        bool columnsFixed = false;
        ModalDriver driver([&](QWidget* modal) {
            // A vCard names its own parts, so there is no delimiter or column to choose and both
            // boxes are expected to be disabled.
            columnsFixed = !modal->findChild<QComboBox*>("cboDelimiter")->isEnabled()
                           && !modal->findChild<QComboBox*>("cboEmail")->isEnabled();
            modal->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(path);
        QVERIFY(columnsFixed);
        QCOMPARE(listText(f.list().recipients()), QStringLiteral("ann@x.org|Ann|Lee"));
    }

    // A .csv export is what a spreadsheet reads; a .txt export stays the list file.
    void exportToCsvAndBack()
    {
        Fixture f;
        // The values are picked to need quoting or care: a quote and a comma, a blank in front, a
        // line break and a semicolon.
        const QList<Recipient> list{Recipient{"zoe@x.org", "Zoë", "O\"Hara, Jr."}, Recipient{"a@x.org", " Ann", ""},
                                    Recipient{"b@x.org", "Line\r\nbreak", "Semi;colon"}};
        for (const Recipient& r : list)
            f.window->AddToRecipientList(r.email, r.firstName, r.lastName);
        // Written in capital letters to show that the extension decides the format whatever its
        // case.
        const QString csv = f.dir.filePath("Members.CSV");
        const QString txt = f.dir.filePath("members.txt");
        for (const QString& path : {csv, txt}) {
            // The path is captured by value, since the script stays set after this turn of the
            // loop has ended.
            CommonDialog::setScript([path](CommonDialog::Mode, const QString&) { return std::optional<QString>(path); });
            f.control<QPushButton>("cmdExport")->click();
        }
        QFile plain(txt);
        QVERIFY(plain.open(QIODevice::ReadOnly));
        // The list file quotes each field and doubles the quote in O"Hara. Its first byte is a
        // quote, so there is no byte order mark, unlike in the CSV file.
        QVERIFY(plain.readAll().startsWith("\"zoe@x.org\",\"Zo\xC3\xAB\",\"O\"\"Hara, Jr.\"\r\n"));

        QProcess python;
        // Prints a pair: whether the raw bytes begin with the UTF-8 byte order mark, and the rows
        // as a standard parser sees them.
        python.start("/usr/bin/python3", {"-c", "import csv,sys,json\n"
                                                "raw=open(sys.argv[1],'rb').read()\n"
                                                "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                                                "print(json.dumps([raw.startswith(b'\\xef\\xbb\\xbf'), rows]))",
                                          csv});
        QVERIFY(python.waitForFinished(20000));
        const QJsonArray answer = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        QVERIFY2(answer.size() == 2, qPrintable(python.readAllStandardError()));
        QVERIFY(answer[0].toBool());
        QList<Recipient> read;
        const QJsonArray rows = answer[1].toArray();
        QCOMPARE(rows[0].toArray().toVariantList(), (QVariantList{"E-Mail Address", "First Name", "Last Name"}));
        // Row 0 holds the headings checked above, so the people start at 1.
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QJsonArray r = rows[i].toArray();
            read.append(Recipient{r[0].toString(), r[1].toString(), r[2].toString()});
        }
        // The export itself changes nothing: even the blank before Ann is still there. It is the
        // import below that drops it.
        QCOMPARE(read, list);

        // Imported again: the dialog recognises its own headings.
        QStringList chosen;
        ModalDriver driver([&](QWidget* modal) {
            // The boxes' data is the column number, so "0", "1" and "2" mean that the headings
            // written by the export were recognised in their order.
            for (const char* name : {"cboEmail", "cboFirstName", "cboLastName"})
                chosen << modal->findChild<QComboBox*>(name)->currentData().toString();
            modal->findChild<QRadioButton*>("optReplace")->click();
            modal->findChild<QPushButton*>("cmdImport")->click();
        });
        f.importFile(csv);
        QCOMPARE(chosen, (QStringList{"0", "1", "2"}));
        // Blanks around a field are dropped by the import, as spreadsheets pad them.
        QList<Recipient> back = list;
        // The one expected difference. The line break and the semicolon in the other record come
        // back unchanged.
        back[1].firstName = "Ann";
        QCOMPARE(f.list().recipients(), back);
    }

    void progressKeepsTheWindowAliveAndCancels()
    {
        // A job that runs until it is cancelled: the box shows, the event
        // loop runs meanwhile, and Cancel ends it.
        ImportProgress::setShowDelay(0);
        QWidget parent;
        parent.show();
        int ticks = 0;
        QTimer timer;
        // Counts on the window's own thread, so the number grows only if events are handled there
        // while the job is sleeping.
        QObject::connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
        timer.start(10);
        ModalDriver driver([&](QWidget* modal) {
            QVERIFY(qobject_cast<QProgressDialog*>(modal));
            // Cancel is pressed after 150 ms to give the 10 ms timer time for more than the five
            // ticks asked for below. With the box as context, the call is dropped if the box is
            // already gone.
            QTimer::singleShot(150, modal, [modal] { modal->findChild<QPushButton*>()->click(); });
        });
        // Ends the job after ten seconds if Cancel does not reach it, so a failure shows as an
        // expired limit and not as a test that hangs.
        QDeadlineTimer limit(10000);
        const bool finished = ImportProgress::run(&parent, "Importing", [&limit](ImportControl& control) {
            control.total = 100;
            while (!control.stopRequested() && !limit.hasExpired())
                QThread::msleep(5);
        });
        // run() returns false for a job that was cancelled; the next check makes sure that it was
        // Cancel and not the limit that ended it.
        QVERIFY(!finished);
        QVERIFY(!limit.hasExpired());
        QCOMPARE(driver.shown(), 1);
        QVERIFY(ticks > 5);
    }

    void cancellingALongImportLeavesTheList()
    {
        ImportProgress::setShowDelay(0);
        Fixture f;
        f.window->AddToRecipientList("stays@x.org", "", "");
        QByteArray big;
        // Large enough for the reading to be still going on when the progress box, shown without
        // delay, gets its Cancel pressed.
        for (int i = 0; i < 600000; ++i)
            big += "\"member" + QByteArray::number(i) + "@example.org\",\"First\",\"Last\"\r\n";
        const QString path = f.writeFile("big.txt", big);
        // Frees the text, tens of megabytes, before the import reads the file into memory again.
        big.clear();
        // Only a progress box is answered here. If the import dialog opened after the cancel, it
        // would be a second modal window, and the count of one below would not hold.
        ModalDriver driver([](QWidget* modal) {
            if (auto* box = qobject_cast<QProgressDialog*>(modal))
                box->findChild<QPushButton*>()->click();
        });
        f.importFile(path);
        QCOMPARE(driver.shown(), 1);
        QCOMPARE(listText(f.list().recipients()), QStringLiteral("stays@x.org||"));
    }
};

QTEST_MAIN(tst_RecipientImport)
#include "tst_recipientimport.moc"
