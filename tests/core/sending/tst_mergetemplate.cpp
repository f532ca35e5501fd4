/*
 * Checks how merge fields in a text are replaced by a recipient's values and which texts are
 * reported as faulty. A method with a matching _data table runs once per row and fetches its
 * columns by name. The two table-driven fill tests first expect MergeTemplate::check to find
 * nothing and then compare what fill returns; the faulty texts must instead give a Problem with
 * its kind and the field concerned. Each test builds its own Recipient, so no state is shared.
 */
#include "core/sending/MergeTemplate.h"

#include <QUrl>
#include <QtTest>

class tst_MergeTemplate : public QObject
{
    Q_OBJECT

private slots:
    void fill_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The recipient: "zoe@example.org", "Zoë", "" (no last name).
        QTest::newRow("no fields: unchanged") << "Dear all, see you." << "Dear all, see you.";
        QTest::newRow("first name") << "Bonjour {First Name}," << QString::fromUtf8("Bonjour Zoë,");
        QTest::newRow("any letter case") << "{first name} {E-MAIL ADDRESS}" << QString::fromUtf8("Zoë zoe@example.org");
        QTest::newRow("at the start and the end, adjacent") << "{First Name}{E-Mail Address}"
                                                           << QString::fromUtf8("Zoëzoe@example.org");
        QTest::newRow("missing value is empty") << "[{Last Name}]" << "[]";
        QTest::newRow("fallback for a missing value") << "Dear {Last Name|member}" << "Dear member";
        QTest::newRow("fallback unused when there is a value") << "Dear {First Name|friend}" << QString::fromUtf8("Dear Zoë");
        // Doubled braces stand for single ones: the text between them is kept as typed and not
        // replaced by "Zoë".
        QTest::newRow("literal braces") << "{{First Name}} is a field" << "{First Name} is a field";
        // A brace followed by a quote, or a closing one alone, is ordinary text. check must accept
        // it too, unlike the unclosed fields in problems_data.
        QTest::newRow("braces that open no field") << "{\"a\": 1} and } alone" << "{\"a\": 1} and } alone";
        QTest::newRow("blanks inside the braces") << "{ First Name }" << QString::fromUtf8("Zoë");
    }

    void fill()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const Recipient zoe{"zoe@example.org", QString::fromUtf8("Zoë"), ""};
        QVERIFY(!MergeTemplate::check(text));
        QCOMPARE(MergeTemplate::fill(text, zoe), expected);
    }

    void valuesAreTakenAsText()
    {
        // A name that holds braces or a line break is filled in as it is and
        // never read as a field or template text again.
        const Recipient odd{"a@x.org", "{Last Name}", "Ray\r\nBcc: evil@z.org"};
        // Filling is a single pass: the "{Last Name}" that comes from the first name stays, while
        // the template's own {Last Name} is replaced.
        QCOMPARE(MergeTemplate::fill("{First Name}/{Last Name}", odd), QStringLiteral("{Last Name}/Ray\r\nBcc: evil@z.org"));
    }

    void fieldsOfTheList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The list's further fields: Company "Acme & Sons", Member No "" (none).
        QTest::newRow("a field of the list") << "{Company} news" << "Acme & Sons news";
        QTest::newRow("any letter case, with blanks") << "{ COMPANY }" << "Acme & Sons";
        QTest::newRow("fallback for an empty value") << "No. {Member No|pending}" << "No. pending";
        QTest::newRow("beside the program's own") << "{First Name} of {Company}" << "Ann of Acme & Sons";
    }

    void fieldsOfTheList()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Recipient ann{"ann@example.org", "Ann", "Lee"};
        // Names and values pair up by position, so "Member No" has the empty value and takes the
        // fallback.
        ann.fieldNames = QStringList{"Company", "Member No"};
        ann.fieldValues = QStringList{"Acme & Sons", ""};
        // Known only when the list has the field.
        QVERIFY(MergeTemplate::check(text));
        QVERIFY(!MergeTemplate::check(text, ann.fieldNames));
        QCOMPARE(MergeTemplate::fill(text, ann), expected);
    }

    void escapedForAnAddress()
    {
        const Recipient ann{"ann+news@example.org", "Ann", "Lee & Co"};
        // The encoder is applied to the values only: the template's own "?", "=" and "&" stay,
        // while the "+" in the address becomes %2B and the "&" in the name %26.
        const auto encode = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
        QCOMPARE(MergeTemplate::fill("https://x.org/u?e={E-Mail Address}&n={Last Name}", ann, encode),
                 QStringLiteral("https://x.org/u?e=ann%2Bnews%40example.org&n=Lee%20%26%20Co"));
    }

    void problems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        const int unknown = int(MergeTemplate::Problem::Kind::UnknownField);
        const int unclosed = int(MergeTemplate::Problem::Kind::UnclosedBrace);
        QTest::newRow("misspelt") << "Dear {Frist Name}," << unknown << "Frist Name";
        QTest::newRow("unknown with a fallback") << "{Nickname|you}" << unknown << "Nickname";
        // For an unclosed brace the reported field includes the brace itself and runs to the end
        // of the text, a comma or a line break, whichever comes first in these rows.
        QTest::newRow("unclosed at the end") << "Dear {First Name" << unclosed << "{First Name";
        QTest::newRow("unclosed before a comma") << "Dear {First Name, welcome" << unclosed << "{First Name";
        // The "}" on the next line does not close the field, because a field may not run across a
        // line break.
        QTest::newRow("unclosed fallback") << "Dear {First Name|friend\nBye}" << unclosed << "{First Name|friend";
    }

    void problems()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, field);
        const std::optional<MergeTemplate::Problem> problem = MergeTemplate::check(text);
        // QVERIFY leaves the method on failure, so an empty optional is not dereferenced below.
        QVERIFY(problem);
        QCOMPARE(int(problem->kind), kind);
        QCOMPARE(problem->field, field);
    }
};

QTEST_GUILESS_MAIN(tst_MergeTemplate)
#include "tst_mergetemplate.moc"
