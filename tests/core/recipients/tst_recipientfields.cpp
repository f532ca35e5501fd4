// The list's further fields from a spreadsheet export to the kept list and
// back out: the import keeps every other column under its heading, the
// CSV export writes them and reads back the same, and the kept list holds
// them (and what a damaged chunk still gives).
#include "core/recipients/RecipientCsv.h"
#include "core/recipients/RecipientImport.h"
#include "core/recipients/RecipientSalvage.h"
#include "core/recipients/RecipientStore.h"
#include "core/common/TextDecoding.h"

#include <QFile>
#include <QtTest>

namespace {

struct Imported
{
    RecipientImport::Detected detected;
    RecipientImport::Result result;
};

Imported import(const QByteArray& bytes)
{
    Imported out;
    out.detected = RecipientImport::detect(bytes);
    const QString text = TextDecoding::decode(bytes, out.detected.settings.encoding);
    out.result = RecipientImport::read(text, out.detected.kind, out.detected.settings, {});
    return out;
}

QByteArray fixture()
{
    QFile file(QStringLiteral(VARDELO_FIXTURES "/members-12-columns.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QStringList Others{"Member No", "Salutation", "Company", "Street", "Postcode",
                         "Town",      "Joined",     "Personal Link", "Invoice"};

} // namespace

class tst_RecipientFields : public QObject
{
    Q_OBJECT

private slots:
    void spreadsheetColumnsBecomeFields()
    {
        const Imported in = import(fixture());
        QCOMPARE(in.detected.kind, RecipientImport::Kind::Table);
        const RecipientImport::Settings& s = in.detected.settings;
        QCOMPARE(s.emailColumn, 4);
        QCOMPARE(s.firstNameColumn, 2);
        QCOMPARE(s.lastNameColumn, 3);
        QCOMPARE(s.keptColumns.size(), 9);
        const RecipientRows& rows = in.result.recipients;
        QCOMPARE(rows.fieldNames(), Others);
        QCOMPARE(rows.size(), 3); // the row without an address is skipped
        const Recipient zoe = rows.at(2);
        QCOMPARE(zoe.email, QStringLiteral("zoe@example.org"));
        QCOMPARE(zoe.fieldValue(u"company"), std::optional<QString>("Nordisk A/S"));
        QCOMPARE(zoe.fieldValue(u"Street"), std::optional<QString>("Strandvej 5\n2. sal"));
        QCOMPARE(zoe.fieldValue(u"Town"), std::optional<QString>(QString::fromUtf8("København")));
        QCOMPARE(zoe.fieldValue(u"Invoice"), std::optional<QString>(""));
        QCOMPARE(rows.at(0).fieldValue(u"Company"), std::optional<QString>("Lee & Sons, Ltd"));
        QCOMPARE(rows.at(1).fieldValue(u"Company"), std::optional<QString>(""));
    }

    // A column chosen as a name is not a field too, and a heading the
    // program uses itself, or one taken twice, gets a number.
    void keptColumnsFollowTheChoices()
    {
        RecipientImport::Settings s;
        s.emailColumn = 0;
        s.firstNameColumn = 2;
        const QList<RecipientImport::Settings::KeptColumn> kept =
            RecipientImport::otherColumns({"Mail", "Last Name", "First", "Town", "town", "", "Unsubscribe Token"}, s);
        QStringList names;
        QList<int> columns;
        for (const auto& k : kept) {
            names << k.name;
            columns << k.column;
        }
        QCOMPARE(columns, (QList<int>{1, 3, 4, 5, 6}));
        QCOMPARE(names, (QStringList{"Last Name 2", "Town", "town 2", "Column 6", "Unsubscribe Token 2"}));
    }

    void csvExportReadsBackTheSame()
    {
        const RecipientRows rows = import(fixture()).result.recipients;
        const Imported again = import(RecipientCsv::encode(rows));
        QCOMPARE(again.result.recipients.fieldNames(), Others);
        QCOMPARE(again.result.recipients.toList(), rows.toList());
    }

    void keptListHoldsTheFields()
    {
        const RecipientRows rows = import(fixture()).result.recipients;
        const QByteArray chunk = RecipientStore::encode(rows);
        QVERIFY(chunk.startsWith("VRL4")); // the form with fields, and its checksum
        const std::optional<RecipientRows> back = RecipientStore::decode(chunk);
        QVERIFY(back);
        QCOMPARE(back->fieldNames(), Others);
        QCOMPARE(back->toList(), rows.toList());
        // Part of the rows, as the list is saved in chunks.
        const std::optional<RecipientRows> part = RecipientStore::decode(RecipientStore::encode(rows, 1, 3));
        QCOMPARE(part->toList(), rows.toList(1, 3));
        // A list without further fields is written in the form without them.
        RecipientRows plain;
        plain.append(u"a@x.org", u"A", u"B");
        QVERIFY(RecipientStore::encode(plain).startsWith("VRL3"));
        // Cut short: refused whole, and the rows before the cut salvaged
        // with their fields.
        const QByteArray cut = chunk.left(chunk.size() - 10);
        QVERIFY(!RecipientStore::decode(cut));
        const RecipientSalvage::Result salvaged = RecipientSalvage::read(cut);
        QVERIFY(salvaged.damaged);
        QCOMPARE(salvaged.rows.fieldNames(), Others);
        QCOMPARE(salvaged.rows.toList(0, 2), rows.toList(0, 2));
    }
};

QTEST_GUILESS_MAIN(tst_RecipientFields)
#include "tst_recipientfields.moc"
