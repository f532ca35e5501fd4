// What the preview says of a message's conditional text for each recipient,
// and which recipient's message goes another way next.
#include "core/composing/MergeBranches.h"

#include <QtTest>

namespace {

// Row numbers in the tables below are positions here, so the order and values matter: row 1
// differs from row 0 in Language only by letter case and a blank, row 2 alone has no Company, and
// row 3 repeats row 0's values.
RecipientRows list()
{
    RecipientRows rows;
    rows.setFieldNames({"Company", "Language"});
    rows.append(u"ann@example.org", u"Ann", u"Lee", {"Acme", "de"});
    rows.append(u"bob@example.org", u"Bob", u"Ray", {"Acme", "DE "});
    rows.append(u"cy@example.org", u"Cy", u"Stone", {"", "de"});
    rows.append(u"dan@example.org", u"Dan", u"Moss", {"Acme", "de"});
    return rows;
}

} // namespace

class tst_MergeBranches : public QObject
{
    Q_OBJECT

private slots:
    void line_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "Hi {First Name}" << "Dear {Company|all}" << 0 << "";
        QTest::newRow("subject, then text") << "{If Company}For {Company}{End If}" << "{If Language = \"de\"}Hallo{End If}" << 2
                                            << "Conditions: {If Company}: no, {If Language = \"de\"}: yes";
        QTest::newRow("the same marker once") << "{If Company}A{End If}" << "{If Company}\nB\n{End If}{If Company}C{End If}" << 0
                                              << "Conditions: {If Company}: yes";
        // Row 2 has Language "de" but no Company, so the inner condition is never reached and must
        // not be listed.
        QTest::newRow("inside a branch not taken: not met") << "" << "{If Company}{If Language}x{End If}{End If}" << 2
                                                            << "Conditions: {If Company}: no";
        QTest::newRow("inside the branch taken") << "" << "{If Company}{If Not Language}x{End If}{End If}" << 0
                                                 << "Conditions: {If Company}: yes, {If Not Language}: no";
    }

    void line()
    {
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QString, expected);
        const MergeBranches branches(subject, text);
        QCOMPARE(MergeBranches::line(branches.of(list().at(row))), expected);
        // Each row with a condition expects some text, so an empty line and hasConditions() being
        // false must go together.
        QCOMPARE(branches.hasConditions(), !expected.isEmpty());
    }

    void nextDifferent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expected"); // -1: none
        const QString company = "{If Company}x{End If}";
        QTest::newRow("the next row that differs") << company << 2 << 3;
        // Rows 0 and 1 both have "Acme"; row 2 is the first without a Company.
        QTest::newRow("past those that go the same way") << company << 0 << 2;
        // The search wraps past the last row: from 3 it passes 0 and 1, which also have a Company,
        // and stops at 2.
        QTest::newRow("from the top again") << company << 3 << 2;
        QTest::newRow("letter case and blanks aside, none differs") << "{If Language = \"de\"}x{End If}" << 1 << -1;
        QTest::newRow("no conditions") << "{Company}" << 0 << -1;
        // Rows 0 and 1 both decide yes, then no. Row 2 fails the outer condition, which already
        // makes its decisions differ.
        QTest::newRow("a nested one decides") << "{If Company}{If First Name = \"Dan\"}x{End If}{End If}" << 0 << 2;
    }

    void nextDifferent()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(int, expected);
        const std::optional<qsizetype> next = MergeBranches("", text).nextDifferent(list(), row);
        // The empty result is mapped to -1 because 0 is a valid row.
        QCOMPARE(next ? int(*next) : -1, expected);
    }
};

QTEST_GUILESS_MAIN(tst_MergeBranches)
#include "tst_mergebranches.moc"
