// The list's rows with further fields beside the three texts: kept per
// row, read back in the list's order, and joined by name when rows with
// other fields come in.
#include "core/recipients/RecipientRows.h"
#include "core/common/TextDecoding.h"

#include <QStringDecoder>
#include <QtTest>

namespace {

Recipient withFields(const QString& email, const QStringList& names, const QStringList& values)
{
    Recipient r{email, "F", "L"};
    r.fieldNames = names;
    r.fieldValues = values;
    return r;
}

} // namespace

class tst_RecipientRows : public QObject
{
    Q_OBJECT

private slots:
    // A file's fields decoded into the rows read as the decoders give them:
    // a mark at the start kept as a letter, a broken sequence replaced, Windows-1252's
    // letters, and text beside a long field left where it was.
    void fieldsDecodedIntoTheRows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ascii") << QByteArray("ann@example.org") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("utf-8 letters") << QByteArray("J\xC3\xBC" "rgen \xE2\x82\xAC \xF0\x9D\x84\x9E") << true;
        QTest::newRow("mark first") << QByteArray("\xEF\xBB\xBF" "Ann") << true;
        QTest::newRow("broken sequence") << QByteArray("a\xC3(b\xFF") << true;
        QTest::newRow("windows-1252") << QByteArray("M\xFCller \x80 \x93" "quoted\x94 \x81") << false;
        QTest::newRow("long") << QByteArray(3'000'000, 'x') + "\xC3\xA9" << true;
    }
    void fieldsDecodedIntoTheRows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        // As the whole file's text gives them: a mark inside it is a letter.
        QStringDecoder fromUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString expected = utf8 ? QString(fromUtf8.decode(bytes)) : TextDecoding::decodeWindows1252(bytes);
        RecipientRows rows;
        rows.append(QStringLiteral("before@example.org"), QStringLiteral("B"), QString());
        rows.appendDecoded("x@example.org", bytes, "Lee", utf8);
        rows.appendDecoded(bytes, {}, "\xC3\xA9", utf8);
        rows.append(QStringLiteral("after@example.org"), QStringLiteral("A"), QStringLiteral("Z"));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.field(1, 1).toString(), expected);
        QCOMPARE(rows.field(1, 2).toString(), QStringLiteral("Lee"));
        QCOMPARE(rows.field(2, 0).toString(), expected);
        QCOMPARE(rows.field(2, 1).toString(), QString());
        QCOMPARE(rows.field(2, 2).toString(), utf8 ? QString::fromUtf8("\xC3\xA9") : TextDecoding::decodeWindows1252("\xC3\xA9"));
        QCOMPARE(rows.at(0), (Recipient{"before@example.org", "B", ""}));
        QCOMPARE(rows.at(3), (Recipient{"after@example.org", "A", "Z"}));
    }

    void rowsKeepTheirFields()
    {
        RecipientRows rows;
        rows.setFieldNames({"Company", "Member No"});
        rows.append(withFields("a@x.org", {"Company", "Member No"}, {"Acme", "17"}));
        rows.append(Recipient{"b@x.org", "Bo", ""}); // none of them
        rows.append(withFields("c@x.org", {"Company", "Member No"}, {"", "3"}));
        rows.append(withFields("d@x.org", {"Company", "Member No"}, {"Zeta", ""}));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.field(0, 3), QStringView(u"Acme"));
        QCOMPARE(rows.field(0, 4), QStringView(u"17"));
        QVERIFY(rows.field(1, 3).isEmpty());
        QVERIFY(rows.field(2, 3).isEmpty());
        QCOMPARE(rows.field(2, 4), QStringView(u"3"));
        QCOMPARE(rows.field(3, 3), QStringView(u"Zeta"));
        QVERIFY(rows.field(3, 4).isEmpty());
        // The three texts are where they were.
        QCOMPARE(rows.field(0, 0), QStringView(u"a@x.org"));
        QCOMPARE(rows.field(1, 1), QStringView(u"Bo"));
        const Recipient b = rows.at(1);
        QCOMPARE(b.fieldNames, (QStringList{"Company", "Member No"}));
        QCOMPARE(b.fieldValues, (QStringList{"", ""}));
        QCOMPARE(rows.at(0).fieldValue(u"member no"), std::optional<QString>("17"));
        QCOMPARE(rows.at(0).fieldValue(u"Phone"), std::nullopt);
        // Changed and inserted rows read back the same way.
        rows.set(1, withFields("b@x.org", {"Member No", "Company"}, {"99", "Bolt"}));
        rows.insert(0, withFields("z@x.org", {"Company"}, {"First"}));
        QCOMPARE(rows.at(2).fieldValues, (QStringList{"Bolt", "99"}));
        QCOMPARE(rows.at(0).fieldValues, (QStringList{"First", ""}));
        QCOMPARE(rows.at(1).fieldValues, (QStringList{"Acme", "17"}));
    }

    void rowsWithOtherFieldsJoinByName()
    {
        RecipientRows rows;
        rows.setFieldNames({"Company"});
        rows.append(withFields("a@x.org", {"Company"}, {"Acme"}));
        // A row with a field the list lacks adds it at the end.
        rows.append(withFields("b@x.org", {"Phone", "company"}, {"555", "Bolt"}));
        QCOMPARE(rows.fieldNames(), (QStringList{"Company", "Phone"}));
        QCOMPARE(rows.at(0).fieldValues, (QStringList{"Acme", ""}));
        QCOMPARE(rows.at(1).fieldValues, (QStringList{"Bolt", "555"}));

        // Rows moved in whole: with the same fields, and with others.
        RecipientRows same;
        same.setFieldNames({"Company", "Phone"});
        same.append(withFields("c@x.org", {"Company", "Phone"}, {"Cog", "1"}));
        rows.append(std::move(same));
        RecipientRows other;
        other.setFieldNames({"Title"});
        other.append(withFields("d@x.org", {"Title"}, {"Dr"}));
        rows.append(std::move(other));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.fieldNames(), (QStringList{"Company", "Phone", "Title"}));
        QCOMPARE(rows.at(2).fieldValues, (QStringList{"Cog", "1", ""}));
        QCOMPARE(rows.at(3).fieldValues, (QStringList{"", "", "Dr"}));
        QCOMPARE(rows.at(0).fieldValues, (QStringList{"Acme", "", ""}));

        // Into an empty list, the rows bring their fields.
        RecipientRows empty;
        RecipientRows imported;
        imported.setFieldNames({"Company"});
        imported.append(withFields("e@x.org", {"Company"}, {"Eel"}));
        empty.append(std::move(imported));
        QCOMPARE(empty.fieldNames(), QStringList{"Company"});
        QCOMPARE(empty.at(0).fieldValues, QStringList{"Eel"});
        empty.clear();
        QVERIFY(empty.fieldNames().isEmpty());
    }

    // A list without further fields is as it was: three texts a row.
    void withoutFieldsNothingChanges()
    {
        const QList<Recipient> list{{"a@x.org", "Ann", "Lee"}, {"b@x.org", "", ""}};
        const RecipientRows rows = RecipientRows::fromList(list);
        QVERIFY(rows.fieldNames().isEmpty());
        QCOMPARE(rows.toList(), list);
        QVERIFY(rows.field(0, 3).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_RecipientRows)
#include "tst_recipientrows.moc"
