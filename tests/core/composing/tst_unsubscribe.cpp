/*
 * Checks how a mailing's mail or web address for leaving becomes a List-Unsubscribe header, a
 * one-click flag and a footer in plain and formatted text, and which settings are refused. Where a
 * slot has a partner ending in `_data`, that partner fills a table and Qt Test runs the slot once
 * for each row, with QFETCH reading the columns back by name. Settings that should work go through
 * check() before their output is compared, so one wrongly refused fails with its own message. Each
 * run builds its own objects, so no slot depends on another having run.
 */
#include "core/composing/Unsubscribe.h"

#include <QtTest>

class tst_Unsubscribe : public QObject
{
    Q_OBJECT

private slots:
    void headers_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("oneClick");
        QTest::addColumn<QString>("footer");
        QTest::newRow("address only") << "leave@example.org" << "" << "<mailto:leave@example.org>" << false
                                      << "To unsubscribe, write to leave@example.org";
        // The setting may also be a whole mailto URI. The field in its query is filled in and
        // percent-encoded (+ becomes %2B, @ becomes %40), while the footer leaves out scheme and
        // query and shows the bare address.
        QTest::newRow("mailto with a subject") << "mailto:leave@example.org?subject=leave%20{E-Mail Address}" << ""
                                               << "<mailto:leave@example.org?subject=leave%20ann%2Bnews%40example.org>"
                                               << false << "To unsubscribe, write to leave@example.org";
        // Only the filled-in values are encoded: the & between the parameters stays, and ë goes
        // out as its two UTF-8 bytes, %C3%AB.
        QTest::newRow("HTTPS web address: one click")
            << "" << "https://example.org/leave?e={E-Mail Address}&n={First Name}"
            << "<https://example.org/leave?e=ann%2Bnews%40example.org&n=Zo%C3%AB>" << true
            << "To unsubscribe, visit https://example.org/leave?e=ann%2Bnews%40example.org&n=Zo%C3%AB";
        // With both addresses set, the header lists mail first and web second, but the footer
        // names the web address alone.
        QTest::newRow("both; plain HTTP is no one-click")
            << "leave@example.org" << "http://example.org/leave" << "<mailto:leave@example.org>, <http://example.org/leave>"
            << false << "To unsubscribe, visit http://example.org/leave";
    }

    void headers()
    {
        QFETCH(QString, mail);
        QFETCH(QString, web);
        QFETCH(QString, header);
        QFETCH(bool, oneClick);
        QFETCH(QString, footer);
        const Unsubscribe unsubscribe{mail, web, true};
        QVERIFY2(unsubscribe.check(), qPrintable(unsubscribe.check().message()));
        // The plus sign and the ë make missing encoding show: a bare + in a web query is commonly
        // read as a space, which would turn ann+news into "ann news".
        const Recipient zoe{"ann+news@example.org", QString::fromUtf8("Zoë"), ""};
        QCOMPARE(unsubscribe.listUnsubscribe(zoe), header);
        QCOMPARE(unsubscribe.oneClick(), oneClick);
        QCOMPARE(unsubscribe.footerLine(zoe), footer);
        // The third value switches the footer on or off. The parentheses around the braces are
        // needed, as the macro would otherwise split its arguments at the commas inside them.
        QCOMPARE(Unsubscribe({mail, web, false}).footerLine(zoe), QString());
    }

    // The mailing's words before the link: merge fields filled in, one
    // line, and in the formatted part escaped with the link to follow.
    void footerWords_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("html");
        // The recipient has a first name, so the fallback "friend" is not used.
        QTest::newRow("merge field, web address")
            << "" << "https://example.org/leave?e={E-Mail Address}" << "Had enough, {First Name|friend}? Leave here:"
            << "Had enough, Zoë? Leave here: https://example.org/leave?e=ann%2Bnews%40example.org"
            << "Had enough, Zoë? Leave here: <a href=\"https://example.org/leave?e=ann%2Bnews%40example.org\">"
               "https://example.org/leave?e=ann%2Bnews%40example.org</a>";
        // The words are escaped but the link's own tags are not, so escaping has to come before
        // the two are joined. The mailto: scheme appears in the href only.
        QTest::newRow("mail address: the link writes to it")
            << "leave@example.org" << "" << "Write <here> & go:" << "Write <here> & go: leave@example.org"
            << "Write &lt;here&gt; &amp; go: <a href=\"mailto:leave@example.org\">leave@example.org</a>";
        // Blanks at both ends go and the line break becomes a space, leaving exactly one space
        // before the link.
        QTest::newRow("line breaks in the words") << "leave@example.org" << "" << "  Leave\nhere  " << "Leave here leave@example.org"
                                                  << "Leave here <a href=\"mailto:leave@example.org\">leave@example.org</a>";
        QTest::newRow("no words: the program's sentence")
            << "" << "https://example.org/leave" << "" << "To unsubscribe, visit https://example.org/leave"
            << "To unsubscribe, visit <a href=\"https://example.org/leave\">https://example.org/leave</a>";
    }

    void footerWords()
    {
        QFETCH(QString, mail);
        QFETCH(QString, web);
        QFETCH(QString, words);
        QFETCH(QString, line);
        QFETCH(QString, html);
        const Unsubscribe unsubscribe{mail, web, true, words};
        QVERIFY2(unsubscribe.check(), qPrintable(unsubscribe.check().message()));
        const Recipient zoe{"ann+news@example.org", QString::fromUtf8("Zoë"), ""};
        QCOMPARE(unsubscribe.footerLine(zoe), line);
        QCOMPARE(unsubscribe.footerHtml(zoe), html);
        // The switch wins over the words: with the footer off there is no formatted part, even
        // though words are set.
        QCOMPARE(Unsubscribe({mail, web, false, words}).footerHtml(zoe), QString());
    }

    // The footer's words may use the list's own fields, and no others.
    void footerWordsChecked()
    {
        const Unsubscribe unsubscribe{"", "https://example.org/leave", true, "Bye from {Company}:"};
        // The list's own field names are passed to check(); without them, as in the next call, the
        // same words are refused.
        QVERIFY(unsubscribe.check({"Company"}));
        const Result<> found = unsubscribe.check();
        QVERIFY(!found);
        QVERIFY2(found.message().contains("unsubscribe footer holds an unknown field: Company"), qPrintable(found.message()));
        // Words that never go out are not in the way.
        QVERIFY(Unsubscribe({"", "https://example.org/leave", false, "Bye from {Company}:"}).check());
    }

    void problems_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not an address") << "leave" << "" << "must be one e-mail address";
        QTest::newRow("blank in the address") << "leave @example.org" << "" << "must be one e-mail address";
        QTest::newRow("angle bracket could end the header's URI") << "" << "https://x.org/a>b" << "must begin with https://";
        QTest::newRow("not a web address") << "" << "example.org/leave" << "must begin with https://";
        // A near miss is not accepted: the field is called {E-Mail Address}, not {Email}.
        QTest::newRow("unknown field") << "" << "https://x.org/?e={Email}" << "unknown field: Email";
        QTest::newRow("conditional text that does not match") << "leave{Else}@example.org" << ""
                                                              << "conditional text that does not match: {Else}";
    }

    void problems()
    {
        QFETCH(QString, mail);
        QFETCH(QString, web);
        QFETCH(QString, problem);
        // The footer is off, yet the addresses are still checked, unlike footer words, which are
        // then passed over.
        const Result<> found = Unsubscribe{mail, web, false}.check();
        QVERIFY(!found);
        // Only a part of the message is compared, so the wording around it may change.
        QVERIFY2(found.message().contains(problem), qPrintable(found.message()));
    }
};

QTEST_GUILESS_MAIN(tst_Unsubscribe)
#include "tst_unsubscribe.moc"
