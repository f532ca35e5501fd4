// What a finding in the mailbox comes to: tied to the message this program
// sent by its Message-Id, to the list's address, or shown and not applied;
// and what Apply writes.
#include "core/mailbox/MailboxCheck.h"
#include "core/mailbox/MailboxReadState.h"
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"

#include <QTemporaryDir>
#include <QtTest>

// Holds what a mailbox finding leads to against a real journal and do-not-mail list, both in one
// temporary database that init() builds anew. Single findings go through match() in a table of
// cases; one bounce is then carried on through addFindings() and apply(), and its effects are read
// back from the list and the journal. The last tests need no batch: they cover read positions
// saved per mailbox, and how MailboxSettings derives sign-in, server and user from the sending
// settings.
Q_DECLARE_METATYPE(MailboxFinding::Kind)

class tst_MailboxCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so what one row
    // applies or lists can't reach the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_journal = std::make_unique<DeliveryJournal>(m_dir->filePath("journal.sqlite"));
        QVERIFY(m_journal->open());
        const QList<Recipient> list{{"ann@example.org", "Ann", ""}, {"bo@example.org", "Bo", ""}, {"cy@example.org", "Cy", ""}};
        m_batch = m_journal->beginBatch("d", "me@example.org", "News", "smtp.example.org", 25, list);
        // Positions count from 1, so list[0] is recorded at position 1.
        QVERIFY(m_batch);
        // Ann and Bo were sent their messages; Cy's never went.
        QVERIFY(m_journal->record({m_batch, 1, list[0], DeliveryJournal::Outcome::Sent, 1, 250, {}, {}, "id-ann@example.org"}));
        QVERIFY(m_journal->record({m_batch, 2, list[1], DeliveryJournal::Outcome::Sending, 2, 0, {}, {}, "id-bo@example.org"}));
        // A later change without an id keeps the one the row has.
        QVERIFY(m_journal->record({m_batch, 2, list[1], DeliveryJournal::Outcome::Sent, 3, 250, {}, {}}));
        m_list = std::make_unique<DoNotMailList>(m_journal->database());
        // Bo starts out listed as a complaint, so the table can tell a finding with the same
        // reason, which adds nothing, from one with another reason, which still applies.
        QVERIFY(m_list->add({"bo@example.org", DoNotMailList::Reason::Complained, {}, 0, {}, {}}).ok());
    }

    // The first three columns make up the finding; the last three are what match() must answer.
    void findingsAreTiedToTheMessageSent_data()
    {
        QTest::addColumn<MailboxFinding::Kind>("kind");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("messageId");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("applicable");
        QTest::addColumn<QString>("note");
        using K = MailboxFinding::Kind;
        QTest::newRow("bounce of a message sent") << K::Bounce << "ann@example.org" << "id-ann@example.org"
                                                  << "ann@example.org" << true << "";
        // One message, one address: the journal's address, whatever the report says.
        QTest::newRow("bounce reported for a forwarded address")
            << K::Bounce << "ann@forward.example" << "id-ann@example.org" << "ann@example.org" << true
            << "reported for ann@forward.example";
        // With an id the journal doesn't know, the address shown is the one the report names.
        QTest::newRow("bounce of a message not ours") << K::Bounce << "zed@example.org" << "other@example.net"
                                                      << "zed@example.org" << false << "not a message this program sent";
        // Ann was sent a message, yet for a bounce the address alone is not enough: without an id
        // it is shown but not applied.
        QTest::newRow("bounce tied to no message") << K::Bounce << "ann@example.org" << "" << "ann@example.org" << false
                                                   << "the report does not say which message it answers";
        // The id matches a message sent, so it is the kind alone that keeps this from being
        // applied.
        QTest::newRow("delay") << K::Delay << "ann@example.org" << "id-ann@example.org" << "ann@example.org" << false
                               << "a delay: the server goes on trying";
        QTest::newRow("complaint already listed as one") << K::Complaint << "bo@example.org" << "id-bo@example.org"
                                                         << "bo@example.org" << false << "already on the do-not-mail list";
        QTest::newRow("bounce of one listed for another reason")
            << K::Bounce << "bo@example.org" << "id-bo@example.org" << "bo@example.org" << true << "";
        // An unsubscribe needs no id: it is tied by address, whatever its case, and the answer has
        // the address in lower case, as the journal holds it.
        QTest::newRow("unsubscribe from an address mailed") << K::Unsubscribe << "ANN@example.org" << ""
                                                            << "ann@example.org" << true << "";
        // Cy has a row in the batch but no recorded sending, so being on the batch's list does not
        // count as having been mailed.
        QTest::newRow("unsubscribe from an address never mailed")
            << K::Unsubscribe << "cy@example.org" << "" << "cy@example.org" << false << "no message was sent to this address";
    }

    void findingsAreTiedToTheMessageSent()
    {
        QFETCH(MailboxFinding::Kind, kind);
        QFETCH(QString, recipient);
        QFETCH(QString, messageId);
        QFETCH(QString, address);
        QFETCH(bool, applicable);
        QFETCH(QString, note);
        MailboxCheck check(*m_journal, *m_list);
        MailboxFinding finding;
        finding.kind = kind;
        finding.recipient = recipient;
        finding.messageId = messageId;
        const MailboxCheck::Item item = check.match(finding);
        QCOMPARE(item.address, address);
        QCOMPARE(item.applicable, applicable);
        QCOMPARE(item.note, note);
        // The batch is only checked for applicable findings; for the others the item is compared
        // with itself.
        QCOMPARE(item.batch, applicable ? m_batch : item.batch);
    }

    // Without a mailbox: the findings as a check would hold them.
    void applyListsMarksAndKeepsThePosition()
    {
        MailboxCheck check(*m_journal, *m_list);
        MailboxFinding bounce;
        bounce.kind = MailboxFinding::Kind::Bounce;
        bounce.messageId = "id-ann@example.org";
        bounce.status = "5.1.1";
        bounce.words = "no mailbox here by that name";
        bounce.date = QDateTime(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);
        bounce.uid = 41;
        bounce.from = "MAILER-DAEMON@relay.example.org";
        const MailboxCheck::Item item = check.match(bounce);
        QVERIFY(item.applicable);
        // A finding that is not applicable is skipped even when chosen.
        check.addFindings({bounce, MailboxFinding{}});
        // Index 0 is the bounce, 1 the empty finding, and 7 lies past the two held; only the first
        // counts, so the result is 1 and not an error.
        const Result<int> added = check.apply({0, 1, 7});
        QVERIFY(added.ok());
        QCOMPARE(added.value(), 1);
        const auto entry = m_list->find("ann@example.org");
        QVERIFY(entry);
        QCOMPARE(entry->reason, DoNotMailList::Reason::Bounced);
        // The entry bears the finding's own date, not the time Apply was run.
        QCOMPARE(entry->added, bounce.date);
        QCOMPARE(entry->batch, m_batch);
        QCOMPARE(entry->messageId, QStringLiteral("id-ann@example.org"));
        QVERIFY(entry->source.contains("UID 41"));
        // The mark joins the kind, the status and the words, and only on Ann's row; the other two
        // rows stay unmarked.
        for (const auto& r : m_journal->results(m_batch))
            QCOMPARE(r.returned, r.email == "ann@example.org" ? QStringLiteral("bounced: 5.1.1 no mailbox here by that name") : QString());
        // Applied once: the second time there is nothing to apply.
        QCOMPARE(check.apply({0}).value(), 0);
    }

    void readPositionIsKeptByMailbox()
    {
        MailboxReadState state(m_journal->database());
        // A mailbox never saved gives a default position rather than an error.
        QCOMPARE(state.position("a@imap.example.org:993/INBOX"), MailboxReadState::Position{});
        QVERIFY(state.save("a@imap.example.org:993/INBOX", {77, 12}).ok());
        QVERIFY(state.save("a@imap.example.org:993/Bounces", {5, 3}).ok());
        // Saving again under the same name replaces {77, 12} with {77, 19} and leaves the other
        // folder's {5, 3} alone.
        QVERIFY(state.save("a@imap.example.org:993/INBOX", {77, 19}).ok());
        QCOMPARE(state.position("a@imap.example.org:993/INBOX"), (MailboxReadState::Position{77, 19}));
        QCOMPARE(state.position("a@imap.example.org:993/Bounces"), (MailboxReadState::Position{5, 3}));
    }

    // The mailbox signs in with the mail server's account, asking for the
    // scope that reads mail where the service grants it apart.
    void accountSignInAsksForTheMailboxScope()
    {
        AccountSettings microsoft;
        microsoft.method = AccountSettings::Method::Microsoft;
        microsoft.clientId = QStringLiteral("app-id");
        const auto forMicrosoft = MailboxSettings::accountSignIn(microsoft, "smtp.office365.com", "ann@contoso.example");
        QVERIFY(forMicrosoft);
        QCOMPARE(forMicrosoft->provider.scopes,
                 (QStringList{"https://outlook.office.com/IMAP.AccessAsUser.All", "offline_access"}));
        QCOMPARE(forMicrosoft->clientId, QStringLiteral("app-id"));
        AccountSettings google;
        google.method = AccountSettings::Method::Google;
        google.clientId = QStringLiteral("g-id");
        QCOMPARE(MailboxSettings::accountSignIn(google, "smtp.gmail.com", "ann@gmail.example")->provider.scopes,
                 QStringList{"https://mail.google.com/"});
        AccountSettings password;
        password.method = AccountSettings::Method::Password;
        // The method decides, not the host: with a password there is no account sign-in, even for
        // a server that had one above.
        QVERIFY(!MailboxSettings::accountSignIn(password, "smtp.office365.com", "ann@contoso.example"));
    }

    // Check Mailbox opens filled in from the sending settings, the mailbox
    // server named after the mail server.
    void mailboxServerFollowsTheMailServer_data()
    {
        QTest::addColumn<QString>("mailServer");
        QTest::addColumn<QString>("imapServer");
        // Swapping the prefix would give imap.office365.com, so this host needs a mapping of its
        // own.
        QTest::newRow("Microsoft 365") << "smtp.office365.com" << "outlook.office365.com";
        QTest::newRow("Microsoft 365, capitals and blanks") << " SMTP.Office365.com " << "outlook.office365.com";
        // This begins with "smtp-mail.", not "smtp.", so the prefix rule would leave it unchanged.
        QTest::newRow("Outlook.com") << "smtp-mail.outlook.com" << "outlook.office365.com";
        QTest::newRow("Google") << "smtp.gmail.com" << "imap.gmail.com";
        QTest::newRow("smtp. of a domain") << "smtp.example.org" << "imap.example.org";
        // Only a leading "smtp." is replaced; here it starts at the third letter, so the name
        // stays.
        QTest::newRow("smtp inside the name") << "mysmtp.example.org" << "mysmtp.example.org";
        QTest::newRow("one host for both") << "mail.example.org" << "mail.example.org";
        // With nothing after the prefix there is no domain to build a name from, and the input
        // comes back as it was.
        QTest::newRow("smtp. alone") << "smtp." << "smtp.";
        QTest::newRow("blank") << "  " << "";
    }

    void mailboxServerFollowsTheMailServer()
    {
        QFETCH(QString, mailServer);
        QFETCH(QString, imapServer);
        QCOMPARE(MailboxSettings::imapServerFor(mailServer), imapServer);
    }

    // The user signs in to the mailbox as to the mail server; what the
    // user already chose for the mailbox stays.
    void mailboxFilledFromTheSendingSettings()
    {
        const MailboxSettings empty;
        MailboxSettings filled = empty.filledFrom("smtp.gmail.com", "ann@gmail.example", "news@example.org");
        QCOMPARE(filled.server, QStringLiteral("imap.gmail.com"));
        QCOMPARE(filled.user, QStringLiteral("ann@gmail.example"));
        // The second argument is empty here, so the user falls back to the third.
        filled = empty.filledFrom("smtp.example.org", "", "news@example.org");
        QCOMPARE(filled.user, QStringLiteral("news@example.org"));
        MailboxSettings chosen;
        chosen.server = QStringLiteral("mail.example.net");
        chosen.user = QStringLiteral("bounces");
        filled = chosen.filledFrom("smtp.gmail.com", "ann@gmail.example", "news@example.org");
        QCOMPARE(filled.server, QStringLiteral("mail.example.net"));
        QCOMPARE(filled.user, QStringLiteral("bounces"));
    }

private:
    // Members are destroyed in reverse order: the list goes before the journal whose database it
    // was given, and the journal before the directory holding its file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DeliveryJournal> m_journal;
    std::unique_ptr<DoNotMailList> m_list;
    std::int64_t m_batch = 0;
};

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_MailboxCheck)
#include "tst_mailboxcheck.moc"
