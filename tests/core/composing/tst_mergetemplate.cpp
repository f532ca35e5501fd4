/*
 * Checks how a text with fields in braces and If, Else and End If markers is validated and then
 * filled for one recipient. Tables of texts go to MergeTemplate::check, which gives the first
 * problem or nothing, and to MergeTemplate::fill, which puts in the values and keeps the branches
 * that apply. The tables of valid texts require check to find nothing before the filled text is
 * compared; the tables of faulty texts compare the problem's kind, its field and, for blocks, its
 * line and column. Each test builds its own recipients, whose list fields are names and values
 * paired by position.
 */
#include "core/composing/MergeTemplate.h"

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
        // Without a fallback a missing value leaves nothing, not the marker: only the brackets
        // remain.
        QTest::newRow("missing value is empty") << "[{Last Name}]" << "[]";
        QTest::newRow("fallback for a missing value") << "Dear {Last Name|member}" << "Dear member";
        QTest::newRow("fallback unused when there is a value") << "Dear {First Name|friend}" << QString::fromUtf8("Dear Zoë");
        // A doubled brace gives one brace, and what stands between is not looked up as a field.
        QTest::newRow("literal braces") << "{{First Name}} is a field" << "{First Name} is a field";
        // A brace followed by a quote is plain text, as is a closing brace alone, so check reports
        // neither and fill leaves both as they are.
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
        // A second pass over the result would turn the first half into the last name. The line
        // break is kept as well, so a text meant for a header has to be checked after it is
        // filled.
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
        ann.fieldNames = QStringList{"Company", "Member No"};
        // Values match the names by position: "Member No" gets the empty one, which counts as
        // missing and brings in the fallback.
        ann.fieldValues = QStringList{"Acme & Sons", ""};
        // Known only when the list has the field.
        QVERIFY(MergeTemplate::check(text));
        QVERIFY(!MergeTemplate::check(text, ann.fieldNames));
        QCOMPARE(MergeTemplate::fill(text, ann), expected);
    }

    void escapedForAnAddress()
    {
        const Recipient ann{"ann+news@example.org", "Ann", "Lee & Co"};
        const auto encode = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
        // The function is applied to the values and not to the text around them. The "&" in "Lee &
        // Co" becomes %26, while the one between the parameters stays; otherwise the value would
        // be cut off and start a parameter of its own.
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
        // A fallback does not excuse an unknown name, and the reported field leaves the fallback
        // out.
        QTest::newRow("unknown with a fallback") << "{Nickname|you}" << unknown << "Nickname";
        QTest::newRow("unclosed at the end") << "Dear {First Name" << unclosed << "{First Name";
        // The reported piece ends before the comma, so it shows the brace and the name without the
        // rest of the sentence.
        QTest::newRow("unclosed before a comma") << "Dear {First Name, welcome" << unclosed << "{First Name";
        // A field may not run over a line break: the brace counts as open although a "}" follows
        // on the next line.
        QTest::newRow("unclosed fallback") << "Dear {First Name|friend\nBye}" << unclosed << "{First Name|friend";
    }

    void problems()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, field);
        const std::optional<MergeTemplate::Problem> problem = MergeTemplate::check(text);
        // QVERIFY leaves the function when it fails, so problem is not dereferenced below while
        // empty.
        QVERIFY(problem);
        QCOMPARE(int(problem->kind), kind);
        QCOMPARE(problem->field, field);
    }

    // Conditional text, each row for two recipients: Ann (Company "Acme",
    // Language "de") and Bob (Company blanks alone, Language " EN ").
    void conditions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("forAnn");
        QTest::addColumn<QString>("forBob");
        QTest::newRow("a field not empty") << "Hi{If Company} from {Company}{End If}!" << "Hi from Acme!" << "Hi!";
        QTest::newRow("with Else") << "{If Company}{Company}{Else}no company{End If}" << "Acme" << "no company";
        // Bob's Company is two blanks, and blanks alone count as empty.
        QTest::newRow("Not: empty") << "{If Not Company}none{End If}" << "" << "none";
        QTest::newRow("equals, letter case and blanks aside") << "{If Language = \"DE\"}Hallo{Else}Hello{End If}" << "Hallo" << "Hello";
        // Blanks are dropped on both sides of the comparison: the quoted " en " matches Bob's " EN
        // ".
        QTest::newRow("equals, the value's blanks aside") << "{If Language = \" en \"}en{End If}" << "" << "en";
        QTest::newRow("not equals") << "{If Language <> \"de\"}x{End If}|{If Language != \"de\"}y{End If}" << "|" << "x|y";
        QTest::newRow("an empty value") << "{If Company = \"\"}empty{End If}" << "" << "empty";
        // The end marker is also accepted without its blank, as {ENDIF}. Ann gets "y" and then
        // nothing; Bob gets "n" and then "-".
        QTest::newRow("keywords in any letter case") << "{if company}y{else}n{end if}{IF NOT COMPANY}-{ENDIF}" << "y" << "n-";
        // Bob has neither name, so the Else branch is taken and the field inside it falls back in
        // turn.
        QTest::newRow("the program's own fields") << "{If Last Name}{Last Name}{Else}{First Name|friend}{End If}" << "Lee" << "friend";
        QTest::newRow("nested") << "{If Company}{If Language = \"de\"}A{Else}B{End If}{Else}{If Language = \"en\"}C{End If}{End If}"
                                << "A" << "C";
        // Eight is the deepest nesting allowed; blockProblems_data() has the ninth level refused.
        QTest::newRow("eight deep") << QString("{If Language}").repeated(8) + "deep" + QString("{End If}").repeated(8) << "deep"
                                    << "deep";
        // A line holding only a marker, with or without blanks around it, goes together with its
        // line break. Otherwise each marker would leave an empty line in the message.
        QTest::newRow("lines of markers alone go whole")
            << "Dear all,\n{If Company}\nGreetings to {Company}.\n  {End If}  \nBye" << "Dear all,\nGreetings to Acme.\nBye"
            << "Dear all,\nBye";
        // Paragraphs set apart by blank lines stay set apart by one, whichever
        // branch is taken (the plain part of a formatted text is written so).
        QTest::newRow("marker lines between blank lines")
            << "Dear all,\n\n{If Company}\n\nGreetings to {Company}.\n\n{End If}\n\nBye"
            << "Dear all,\n\nGreetings to Acme.\n\nBye" << "Dear all,\n\nBye";
        // CR LF is removed as one line end; taking only the LF would leave a lone CR behind.
        QTest::newRow("with CR LF") << "A\r\n{If Company}\r\nB\r\n{Else}\r\nC\r\n{End If}\r\nD" << "A\r\nB\r\nD" << "A\r\nC\r\nD";
        // The marker's line holds other text, so its line break stays, and for Bob so does the
        // blank after "x".
        QTest::newRow("a marker beside text keeps its line") << "x {If Company}y{End If}\nz" << "x y\nz" << "x \nz";
        QTest::newRow("literal braces around a marker") << "{{If Company}}" << "{If Company}" << "{If Company}";
        // Neither is read as a condition, so both stay and check finds nothing. Compare {If}
        // alone, which blockProblems_data() expects to be a bad condition.
        QTest::newRow("a brace that opens nothing") << "{If \"x\"} and {If 3 > 2}" << "{If \"x\"} and {If 3 > 2}"
                                                     << "{If \"x\"} and {If 3 > 2}";
    }

    void conditions()
    {
        QFETCH(QString, text);
        QFETCH(QString, forAnn);
        QFETCH(QString, forBob);
        Recipient ann{"ann@example.org", "Ann", "Lee"};
        ann.fieldNames = QStringList{"Company", "Language"};
        ann.fieldValues = QStringList{"Acme", "de"};
        Recipient bob{"bob@example.org", "", ""};
        bob.fieldNames = ann.fieldNames;
        bob.fieldValues = QStringList{"  ", " EN "};
        // One check serves both recipients: it takes the field names, which they share, and no
        // values.
        const std::optional<MergeTemplate::Problem> problem = MergeTemplate::check(text, ann.fieldNames);
        // The message may be evaluated even when the check holds, so the problem is read only if
        // there is one.
        QVERIFY2(!problem, problem ? qPrintable(problem->field) : "");
        QCOMPARE(MergeTemplate::fill(text, ann), forAnn);
        QCOMPARE(MergeTemplate::fill(text, bob), forBob);
    }

    void decisionsFollowTheBranchTaken()
    {
        const MergeTemplate text("{If Company}{If Language = \"de\"}A{End If}{Else}{If Language}B{End If}{End If}");
        Recipient ann{"ann@example.org", "Ann", "Lee"};
        ann.fieldNames = QStringList{"Company", "Language"};
        ann.fieldValues = QStringList{"Acme", "fr"};
        using D = MergeTemplate::Decision;
        // Company is set, so the outer condition is met and the inner one compares "fr" with "de".
        // The condition in the Else branch is not listed because it was never reached. The outer
        // parentheses keep the macro from splitting its arguments at the commas in the braces.
        QCOMPARE(text.decisions(ann), (QList<D>{{"{If Company}", true}, {"{If Language = \"de\"}", false}}));
        ann.fieldValues = QStringList{"", "fr"};
        // The same parsed text gives new decisions once the values change: without a Company the
        // Else branch is entered, and its condition is met by "fr".
        QCOMPARE(text.decisions(ann), (QList<D>{{"{If Company}", false}, {"{If Language}", true}}));
        QVERIFY(text.hasConditions());
        QVERIFY(!MergeTemplate("{Company}").hasConditions());
    }

    void blockProblems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        using Kind = MergeTemplate::Problem::Kind;
        // Lines and columns both count from 1; the marker opens the second line.
        QTest::newRow("If not closed") << "Hi\n{If Company}x" << int(Kind::UnclosedIf) << "{If Company}" << 2 << 1;
        // An End If closes the nearest open If, here the one on Language, so it is the outer
        // marker that is reported.
        QTest::newRow("the inner If not closed") << "{If Company}{If Language}x{End If}" << int(Kind::UnclosedIf) << "{If Company}"
                                                 << 1 << 1;
        QTest::newRow("two If not closed") << "{If Company}a\n{If Language}b" << int(Kind::UnclosedIf) << "{If Company}" << 1 << 1;
        QTest::newRow("Else outside a block") << "a\r\nb {Else} c" << int(Kind::StrayElse) << "{Else}" << 2 << 3;
        // The first marker takes 12 columns, "a" one, {Else} six and "b" one, so the second Else
        // starts at 21. It is reported in the letter case it was written in.
        QTest::newRow("two Else") << "{If Company}a{Else}b{else}c{End If}" << int(Kind::SecondElse) << "{else}" << 1 << 21;
        // The stray End If at column 2 comes before the If left open at column 10, so it is the
        // one reported.
        QTest::newRow("End If without If") << "x{End If}{If Company}" << int(Kind::StrayEndIf) << "{End If}" << 1 << 2;
        // Each marker is 12 characters long: eight take 96 columns and the ninth starts at 97.
        QTest::newRow("nine deep") << QString("{If Company}").repeated(9) + "x" + QString("{End If}").repeated(9)
                                   << int(Kind::TooDeep) << "{If Company}" << 1 << 97;
        QTest::newRow("a value without quotes") << "\n\n  {If Company = Acme}x{End If}" << int(Kind::BadCondition)
                                                << "{If Company = Acme}" << 3 << 3;
        // Not only asks whether a field is empty and cannot be joined with a comparison.
        QTest::newRow("Not with a value") << "{If Not Company = \"x\"}" << int(Kind::BadCondition) << "{If Not Company = \"x\"}" << 1 << 1;
        QTest::newRow("If alone") << "{If}" << int(Kind::BadCondition) << "{If}" << 1 << 1;
        // The marker must close on its own line; the "}" of the End If below does not close it.
        QTest::newRow("a marker left open") << "{If Company\nx{End If}" << int(Kind::UnclosedBrace) << "{If Company" << 1 << 1;
        // The closing brace still ends the marker although the quote is open, so this is a bad
        // condition and not an open brace.
        QTest::newRow("a value left open") << "{If Company = \"Acme}" << int(Kind::BadCondition) << "{If Company = \"Acme}" << 1 << 1;
        // The field is the bare name, but the position is that of the marker's opening brace.
        QTest::newRow("an unknown field in a condition") << "{If Compny}x{End If}" << int(Kind::UnknownField) << "Compny" << 1 << 1;
        // All branches are checked, because which one is taken depends on the recipient.
        QTest::newRow("an unknown field in a branch not taken") << "{If Company}{Else}\n {Nickname}{End If}"
                                                                << int(Kind::UnknownField) << "Nickname" << 2 << 2;
        // The first in the text's order, though a block is known to be
        // open only at the end.
        QTest::newRow("the open If before a field") << "{If Company}\n{Nickname}" << int(Kind::UnclosedIf) << "{If Company}" << 1 << 1;
        QTest::newRow("a field before a stray End If") << "{Nickname}{End If}" << int(Kind::UnknownField) << "Nickname" << 1 << 1;
        // The brace at column 1 comes before the open If at column 14, so the order in the text
        // decides here too.
        QTest::newRow("a field left open before the open If") << "{First Name, {If Company}" << int(Kind::UnclosedBrace)
                                                                << "{First Name" << 1 << 1;
    }

    void blockProblems()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(int, line);
        QFETCH(int, column);
        const std::optional<MergeTemplate::Problem> problem = MergeTemplate::check(text, {"Company", "Language"});
        QVERIFY(problem);
        QCOMPARE(int(problem->kind), kind);
        QCOMPARE(problem->field, field);
        QCOMPARE(problem->line, line);
        QCOMPARE(problem->column, column);
    }

    void textWithBadBlocksKeepsItsMarkers()
    {
        // Filled without a check: the markers are left as written, and the
        // fields and braces still fill in.
        Recipient ann{"ann@example.org", "Ann", "Lee"};
        // No marker is acted on, so the End If keeps its line and its line break, while the
        // doubled braces still become single ones.
        QCOMPARE(MergeTemplate::fill("{First Name}\n{End If}\n{{x}}", ann), QStringLiteral("Ann\n{End If}\n{x}"));
        // The last name is set, yet the If without an end is not evaluated.
        QCOMPARE(MergeTemplate::fill("{If Last Name}\n{First Name}", ann), QStringLiteral("{If Last Name}\nAnn"));
    }

    void conditionsOnTheTokenNeedIt()
    {
        // A field named only in a condition counts as used, whatever its letter case, so a caller
        // can tell that the value is needed even if the text never prints it.
        QVERIFY(MergeTemplate::usesField("{If Unsubscribe Token}t{End If}", "unsubscribe token"));
        QVERIFY(!MergeTemplate::usesField("{If Company}t{End If}", "Unsubscribe Token"));
    }
};

QTEST_GUILESS_MAIN(tst_MergeTemplate)
#include "tst_mergetemplate.moc"
