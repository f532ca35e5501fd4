// {Unsubscribe Token}: the token a web page recomputes, where the field is
// found, and what goes out in a message.
#include "core/composing/OutgoingMessage.h"
#include "core/batch/SendController.h"
#include "core/composing/UnsubscribeToken.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// 64 characters, the same shape newSecret() gives. AnnToken holds for this value alone, so
// changing the secret means computing that constant again.
const QByteArray Secret = QByteArray("0123456789abcdef").repeated(4);
// HMAC-SHA256("ann@example.org") with Secret, from Python's hmac module.
const QString AnnToken = QStringLiteral("98a5bef2262ce682c45b6f0384f88a5e2e4a7fbc63764a0566acb359c0923156");

} // namespace

class tst_UnsubscribeToken : public QObject
{
    Q_OBJECT

private slots:
    void tokenIsTheAddressKeyedHash()
    {
        QCOMPARE(UnsubscribeToken::forAddress(Secret, u"ann@example.org"), AnnToken);
        // The same address however it was typed in the list.
        QCOMPARE(UnsubscribeToken::forAddress(Secret, u"  Ann@Example.ORG "), AnnToken);
        // The token must depend on both inputs: here the address changes under the same secret,
        // and in the next check the secret changes for the same address.
        QVERIFY(UnsubscribeToken::forAddress(Secret, u"bob@example.org") != AnnToken);
        QVERIFY(UnsubscribeToken::forAddress(QByteArray("other").repeated(13), u"ann@example.org") != AnnToken);

        const QByteArray a = UnsubscribeToken::newSecret();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(QString::fromLatin1(a)).hasMatch());
        // A second call must give a different secret; a fixed value would pass the pattern above
        // but fail here.
        QVERIFY(a != UnsubscribeToken::newSecret());
    }

    void fieldIsFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("used");
        QTest::newRow("as written") << "https://x.org/l?t={Unsubscribe Token}" << true;
        QTest::newRow("any letter case") << "{unsubscribe token}" << true;
        QTest::newRow("with a fallback") << "{Unsubscribe Token|none}" << true;
        // Doubled braces do not count as the field, although the single-braced text stands inside
        // them.
        QTest::newRow("braces of its own") << "{{Unsubscribe Token}}" << false;
        QTest::newRow("not closed") << "{Unsubscribe Token" << false;
        QTest::newRow("another field") << "{E-Mail Address}" << false;
        // The search must go on past a field that is not the token instead of stopping at the
        // first brace.
        QTest::newRow("after another field") << "{First Name}: {Unsubscribe Token}" << true;
    }

    void fieldIsFound()
    {
        QFETCH(QString, text);
        QFETCH(bool, used);
        QCOMPARE(UnsubscribeToken::usedIn(text), used);
    }

    void messageCarriesTheRecipientsToken()
    {
        MailingContent content;
        content.subject = QStringLiteral("News");
        content.text = QStringLiteral("Leave: {Unsubscribe Token}");
        content.emailField = QStringLiteral("me@example.org");
        content.unsubscribe.web = QStringLiteral("https://example.org/leave?e={E-Mail Address}&t={Unsubscribe Token}");
        content.unsubscribe.footer = true;
        content.tokenSecret = Secret;
        // build() fills the headers through this reference and returns the plain body.
        HeaderList headers;
        QString html;
        const QString body = OutgoingMessage::build(headers, html, content, {"Ann@Example.org", "Ann", "Lee"},
                                                    "me@example.org", "Ann@Example.org", QString(), QDateTime::currentDateTime());
        QCOMPARE(headers.value(QStringLiteral("List-Unsubscribe")),
                 QStringLiteral("<https://example.org/leave?e=Ann%40Example.org&t=") + AnnToken + QStringLiteral(">"));
        // The token is expected twice in the body: at the start from the mailing's own text, and
        // at the very end from the footer's web address.
        QVERIFY2(body.startsWith(QStringLiteral("Leave: ") + AnnToken), qPrintable(body));
        QVERIFY(body.endsWith(QStringLiteral("&t=") + AnnToken));
    }

    void noMessageWithoutTheSecret()
    {
        // The snapshot keeps only a pointer to these rows, so they must outlive each check()
        // below.
        const RecipientRows rows = RecipientRows::fromList({{"ann@example.org", "Ann", "Lee"}});
        SendController::Snapshot snapshot;
        snapshot.subject = QStringLiteral("News");
        snapshot.text = QStringLiteral("Hello.");
        snapshot.senderEmail = QStringLiteral("me@example.org");
        snapshot.server = QStringLiteral("smtp.example.org");
        snapshot.portText = QStringLiteral("587");
        snapshot.recipients = &rows;
        // The int alternative means the batch may go. This first pass shows that the snapshot is
        // complete, so the later refusal comes from the token field alone.
        QVERIFY(std::holds_alternative<int>(SendController::check(snapshot)));
        snapshot.unsubscribe.web = QStringLiteral("https://example.org/leave?e={E-Mail Address}&t={Unsubscribe Token}");
        const auto refused = SendController::check(snapshot);
        QVERIFY(std::holds_alternative<SendController::Refusal>(refused));
        QVERIFY(std::get<SendController::Refusal>(refused).text.contains("{Unsubscribe Token}"));
        // Nothing but the secret is added, and the same snapshot is accepted.
        snapshot.tokenSecret = Secret;
        QVERIFY(std::holds_alternative<int>(SendController::check(snapshot)));
    }
};

QTEST_GUILESS_MAIN(tst_UnsubscribeToken)
#include "tst_unsubscribetoken.moc"
