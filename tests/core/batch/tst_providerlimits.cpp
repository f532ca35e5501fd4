/*
 * Checks two lookups without any network: the list from SendingOptions::presets() and the text
 * from RefusalAdvice::forReply(). Each test is paired with a _data function, which Qt Test runs
 * first to fill a table; the test body then runs once per row and fetches the columns by name. The
 * rows share no state, so each can fail or be run on its own.
 */
#include "core/batch/RefusalAdvice.h"
#include "core/batch/SendingOptions.h"

#include <QtTest>

// What the large providers let one account send, and what their refusals
// of bulk senders mean.
class tst_ProviderLimits : public QObject
{
    Q_OBJECT

private slots:
    // The presets say what each provider publishes as its limit.
    void presets_data()
    {
        // Values streamed into a row fill these columns in this order, and the types must match
        // those that QFETCH names in presets().
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pace");
        QTest::addColumn<bool>("perHour");
        QTest::addColumn<int>("daily");
        QTest::newRow("Gmail") << "Gmail: 500 a day" << 0 << false << 500;
        QTest::newRow("Google Workspace") << "Google Workspace: 2,000 a day" << 0 << false << 2000;
        QTest::newRow("Outlook.com") << "Outlook.com: 300 a day" << 0 << false << 300;
        QTest::newRow("Microsoft 365") << "Microsoft 365: 30 a minute, 10,000 a day" << 30 << false << 10000;
        // The one row with perHour true: 90 must come with Per::Hour, while the 30 of Microsoft
        // 365 must come with another unit.
        QTest::newRow("web host") << "Typical web host: 90 an hour" << 90 << true << 0;
    }

    void presets()
    {
        QFETCH(QString, name);
        QFETCH(int, pace);
        QFETCH(bool, perHour);
        QFETCH(int, daily);
        const QList<SendingOptions::Preset> presets = SendingOptions::presets();
        QCOMPARE(presets.constFirst().name, QStringLiteral("None"));
        // The name must match in full, so rewording a preset's name fails its row even if the
        // figures stay the same.
        const auto found = std::find_if(presets.cbegin(), presets.cend(), [&](const SendingOptions::Preset& p) { return p.name == name; });
        // QVERIFY2 returns from the test on failure, so found is not dereferenced below when it is
        // the end iterator.
        QVERIFY2(found != presets.cend(), qPrintable(name));
        QCOMPARE(found->pace, pace);
        QCOMPARE(found->per == SendingOptions::Per::Hour, perHour);
        QCOMPARE(found->dailyCap, daily);
    }

    void advice_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("enhanced");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says"); // empty: nothing added
        QTest::newRow("daily limit") << 550 << "5.4.5" << "550 5.4.5 Daily user sending limit exceeded."
                                     << "daily sending limit is reached";
        QTest::newRow("not authenticated") << 550 << "5.7.26" << "550 5.7.26 This mail has been blocked because the sender is unauthenticated."
                                           << "not authenticated: the sender's domain has no SPF or DKIM";
        QTest::newRow("From domain without DMARC, temporary")
            << 421 << "4.7.32" << "421 4.7.32 Your email has been rate limited because the From: header isn't aligned"
            << "lacks the SPF, DKIM and DMARC records";
        QTest::newRow("From domain, Outlook.com") << 550 << "5.7.515" << "550 5.7.515 Access denied, sending domain does not meet the required authentication level."
                                                 << "lacks the SPF, DKIM and DMARC records";
        QTest::newRow("spam") << 554 << "5.7.1" << "554 5.7.1 Message rejected as spam" << "most often as spam";
        // Same code and enhanced code as the spam row, so only the reply's text can tell the two
        // apart.
        QTest::newRow("relay is no spam") << 554 << "5.7.1" << "554 5.7.1 Relay access denied" << "does not pass mail on";
        // With no enhanced code passed in, 5.4.5 has to be found in the text, here on the second
        // line of a multiline reply.
        QTest::newRow("code only in the text") << 550 << "" << "550-Too many\n550 5.4.5 Daily sending quota exceeded"
                                               << "daily sending limit is reached";
        QTest::newRow("unknown user: nothing") << 550 << "5.1.1" << "550 5.1.1 User unknown" << "";
        QTest::newRow("a connection failure: nothing") << 0 << "" << "" << "";
        // 5.7.260 begins with 5.7.26, so comparing by prefix would wrongly give the advice on
        // authentication.
        QTest::newRow("a similar code: nothing") << 550 << "5.7.260" << "550 5.7.260 Other" << "";
        // Both numbers contain 5.7.26, one after an extra digit and one before: a search of the
        // text must check both ends.
        QTest::newRow("a similar code in the text: nothing") << 550 << "" << "550 15.7.26 Other 5.7.260" << "";
    }

    void advice()
    {
        QFETCH(int, code);
        QFETCH(QString, enhanced);
        QFETCH(QString, text);
        QFETCH(QString, says);
        const QString advice = RefusalAdvice::forReply(code, enhanced, text);
        // Empty needs its own branch: contains() with an empty string is true for whatever advice
        // comes back, so the "nothing" rows would pass regardless.
        if (says.isEmpty())
            QVERIFY2(advice.isEmpty(), qPrintable(advice));
        else
            QVERIFY2(advice.contains(says), qPrintable(advice));
    }
};

QTEST_GUILESS_MAIN(tst_ProviderLimits)
#include "tst_providerlimits.moc"
