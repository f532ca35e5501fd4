/*
 * Checks how one recipient's message is put together: the headers, the merged subject and body,
 * and the message identifier. A test takes an Input from input(), changes the members it is about
 * and passes it with a header list to MessageComposer::compose, which fills the list and returns
 * the body. One test hands that result on to SmtpMessageBuilder, where a line break in the subject
 * is refused. OutgoingMessage and MessageFile are tested beside it, for pictures in formatted text
 * and for reading a message from a file.
 */
#include "core/composing/MessageComposer.h"
#include "core/composing/MessageFile.h"
#include "core/composing/OutgoingMessage.h"
#include "smtp/SmtpMessageBuilder.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The members are set by position, so this must follow the order in MessageComposer::Input. The
// last four stay empty: tests that need a merge recipient, a sender's name, an organization or a
// reply address set them afterwards. The fixed time and the fixed "7.abc" make the identifier
// predictable.
MessageComposer::Input input(const QString& subject, const QString& body, const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
{
    return MessageComposer::Input{"bob@example.org", "ann@example.org", subject, body, "ann@example.org",
                                  QDateTime(QDate(2026, 12, 16), QTime(16, 0, 0, 500)), locale, "7.abc", {}, {}, {}, {}};
}

// Turns the headers into "name=value" strings in their order, so that one comparison covers names,
// values, order and anything left over.
QStringList lines(const HeaderList& headers)
{
    QStringList out;
    for (const HeaderList::Header& h : headers.entries())
        out << h.name + QLatin1Char('=') + h.value;
    return out;
}

} // namespace

// Lets a Recipient be used as a column of a test table, as mergedSubjectPassesTheSameChecks_data()
// does. It has to stand outside any function or class.
Q_DECLARE_METATYPE(Recipient)

class tst_MessageComposer : public QObject
{
    Q_OBJECT

private slots:
    // A picture of the formatted text leaves nothing in the plain part.
    void noObjectReplacementCharacterGoesOut()
    {
        MailingContent content;
        content.subject = QStringLiteral("Photos");
        content.text = QStringLiteral("Before\uFFFC after \uFFFC.");
        content.emailField = QStringLiteral("me@x.org");
        HeaderList headers;
        QString html;
        const QString body = OutgoingMessage::build(headers, html, content, Recipient{"ann@x.org", "Ann", "Lee"},
                                                    QStringLiteral("me@x.org"), QStringLiteral("ann@x.org"), QString(),
                                                    QDateTime::currentDateTime());
        QVERIFY2(!body.contains(QChar::ObjectReplacementCharacter), qPrintable(body));
        // Only the two placeholder characters go. The blanks around them stay, which is why one is
        // left before the full stop.
        QVERIFY2(body.contains("Before after ."), qPrintable(body));
    }

    void asciiMessage()
    {
        HeaderList headers;
        // A header from earlier use of the list must be gone afterwards: the expected list below
        // has no "Left".
        headers.AddHeader("Left", "over");
        MessageComposer::compose(headers, input("Choir practice", "Thursday, 7 pm."));
        // The identifier holds the seconds since midnight: 16:00:00.500 is 16 × 3600 + 0.5 =
        // 57600.5. The body's 15 characters and the CR LF added at its end make the length 17,
        // written after a blank. The CC header is there even when it is empty.
        QCOMPARE(lines(headers), (QStringList{"To=bob@example.org", "CC=", "From=ann@example.org",
                                              "Subject=Choir practice",
                                              "Message-Id=<Vardelo.12/16/26.57600.5.7.abc.ann@example.org>",
                                              "Content-Type=TEXT/PLAIN; charset=US-ASCII", "Content-Length= 17"}));
    }

    void nonAsciiMessage()
    {
        HeaderList headers;
        // The subject as typed: the engine encodes it after checking it.
        MessageComposer::compose(headers, input(QString::fromUtf8("Grüße"), "Hi"));
        QCOMPARE(headers.value("Subject"), QString::fromUtf8("Grüße"));
        // The body is plain ASCII here, so the subject alone is enough to change the character
        // set.
        QCOMPARE(headers.value("Content-Type"), QStringLiteral("TEXT/PLAIN; charset=UTF-8"));

        // Uses the same list again, so the values of the first message have to be replaced.
        MessageComposer::compose(headers, input("Plain", QString::fromUtf8("Zoë")));
        QCOMPARE(headers.value("Subject"), QStringLiteral("Plain"));
        QCOMPARE(headers.value("Content-Type"), QStringLiteral("TEXT/PLAIN; charset=UTF-8"));
        // "Zoë" is four octets in UTF-8, and the final CR LF makes six.
        QCOMPARE(headers.value("Content-Length"), QStringLiteral(" 6")); // "ë" is two octets
    }

    void contentLength_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("length");
        QTest::newRow("empty subject") << "x" << "" << " 3";
        // Octets as sent: every line end is CR LF.
        QTest::newRow("only line breaks") << "\n\n\n" << "s" << " 6";
        // The CR LF already there is not doubled and the missing last one is added: 1 + 2 + 1 + 2
        // = 6.
        QTest::newRow("CR LF and a last line without one") << "a\r\nb" << "s" << " 6";
        // Blanks are sent and counted as they are: 3 + 2.
        QTest::newRow("only blanks") << "   " << "s" << " 5";
        QTest::newRow("998 characters: no thousands separator") << QString(998, QLatin1Char('a')) << "s" << " 1000";
        QTest::newRow("12345 characters") << QString(12345, QLatin1Char('a')) << "s" << " 12347";
    }

    void contentLength()
    {
        QFETCH(QString, body);
        QFETCH(QString, subject);
        QFETCH(QString, length);
        HeaderList headers;
        // German writes 1000 as 1.000, so a length formatted through the message's locale would
        // fail on the two long rows.
        MessageComposer::compose(headers, input(subject, body, QLocale(QLocale::German, QLocale::Germany)));
        QCOMPARE(headers.value("Content-Length"), length);
        QCOMPARE(headers.value("Subject"), subject);
        // The value alone might not tell an empty subject from a missing header.
        QVERIFY(headers.contains("Subject"));
    }

    void mergeFieldsAndTheSender_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QStringList>("expected"); // Subject, From, Organization (or nothing), body
        // In the expected list "-" stands for no Organization header at all.
        QTest::newRow("no fields, no name: as before") << "Choir" << "Hi all" << "" << ""
                                                       << QStringList{"Choir", "ann@example.org", "-", "Hi all"};
        QTest::newRow("fields in both") << "News for {First Name}" << "Dear {First Name} {Last Name},\nbye"
                                        << "" << "" << QStringList{"News for Bob", "ann@example.org", "-", "Dear Bob Ray,\nbye"};
        QTest::newRow("display name and organization") << "s" << "b" << "Ann Lee" << "Saint Cecilia Choir"
                                                       << QStringList{"s", "Ann Lee <ann@example.org>", "Saint Cecilia Choir", "b"};
        // A bare comma would separate two addresses in From, so the name goes in quotes and its
        // own quotes get a backslash.
        QTest::newRow("a name with a comma is quoted") << "s" << "b" << "Lee, Ann \"AL\"" << ""
                                                       << QStringList{"s", "\"Lee, Ann \\\"AL\\\"\" <ann@example.org>", "-", "b"};
        // Names of blanks alone count as not set: no angle brackets and no Organization header.
        QTest::newRow("blank name and organization leave From and the headers as they were")
            << "s" << "b" << "  " << " " << QStringList{"s", "ann@example.org", "-", "b"};
    }

    void mergeFieldsAndTheSender()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, name);
        QFETCH(QString, organization);
        QFETCH(QStringList, expected);
        MessageComposer::Input in = input(subject, body);
        in.merge = Recipient{"bob@example.org", "Bob", "Ray"};
        in.senderName = name;
        in.organization = organization;
        HeaderList headers;
        const QString sent = MessageComposer::compose(headers, in);
        QCOMPARE(headers.value("Subject"), expected[0]);
        QCOMPARE(headers.value("From"), expected[1]);
        QCOMPARE(headers.contains("Organization") ? headers.value("Organization") : QStringLiteral("-"), expected[2]);
        QCOMPARE(sent, expected[3]);
        // The length is that of the merged body as sent, not of the template: "Dear Bob Ray," and
        // "bye", each with its CR LF, give 15 + 5 = 20.
        QCOMPARE(headers.value("Content-Length"), QStringLiteral(" %1").arg(SmtpMessageBuilder::wireBody(sent).size()));
        // The seven basic headers keep their places, so an Organization header can only come after
        // Content-Length.
        QCOMPARE(headers.entries().mid(0, 7).constLast().name, QStringLiteral("Content-Length"));
    }

    void replyToOnlyWhenSet_data()
    {
        QTest::addColumn<QString>("replyTo");
        QTest::addColumn<QString>("expected"); // "-": no header
        QTest::newRow("none") << "" << "-";
        QTest::newRow("blank") << "  " << "-";
        // The blanks around the address are dropped.
        QTest::newRow("an address") << " office@example.org " << "office@example.org";
    }

    void replyToOnlyWhenSet()
    {
        QFETCH(QString, replyTo);
        QFETCH(QString, expected);
        MessageComposer::Input in = input("s", "b");
        in.replyTo = replyTo;
        HeaderList headers;
        MessageComposer::compose(headers, in);
        QCOMPARE(headers.contains("Reply-To") ? headers.value("Reply-To") : QStringLiteral("-"), expected);
        // The headers before it stay where they were.
        QCOMPARE(headers.entries().mid(0, 7).constLast().name, QStringLiteral("Content-Length"));
    }

    void mergedSubjectPassesTheSameChecks_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<Recipient>("merge");
        QTest::newRow("a name") << "Hello {First Name}" << Recipient{"bob@example.org", "Bob\r\nBcc: evil@z.org", ""};
        // The value is not empty, so the fallback is not used and the line break does reach the
        // subject.
        QTest::newRow("a field of the list") << "Invoice for {Street|you}"
                                             << Recipient{"bob@example.org", "Bob", "", {"Street"}, {"1 High St\nBcc: evil@z.org"}};
    }

    void mergedSubjectPassesTheSameChecks()
    {
        // A value holding a line break cannot add a header: the merged
        // subject is checked like typed text.
        QFETCH(QString, subject);
        QFETCH(Recipient, merge);
        MessageComposer::Input in = input(subject, "b");
        in.merge = merge;
        HeaderList headers;
        // Composing does not refuse the value; the check comes with build() below, which sees the
        // merged subject.
        const QString body = MessageComposer::compose(headers, in);
        const Result<SmtpMessage> built = SmtpMessageBuilder::build(headers, body, in.now);
        QVERIFY(!built.ok());
        // Any other failure would also make the result not ok, so the reason is checked as well.
        QVERIFY2(built.message().contains("line break"), qPrintable(built.message()));
    }

    void identifierUnderLocales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("emailField");
        QTest::addColumn<QString>("id");
        const QTime t(16, 0, 0, 500);
        QTest::newRow("US: slashes, decimal point") << QLocale(QLocale::English, QLocale::UnitedStates) << t << "ann@example.org"
                                                    << "<Vardelo.12/16/26.57600.5.7.abc.ann@example.org>";
        // The date's dots may stay, but the decimal comma is not allowed in an identifier and
        // becomes "-".
        QTest::newRow("Germany: dots, decimal comma") << QLocale(QLocale::German, QLocale::Germany) << t << "ann@example.org"
                                                      << "<Vardelo.16.12.26.57600-5.7.abc.ann@example.org>";
        // The blanks of "16 Dec 2026" become "-".
        QTest::newRow("C locale: blanks in the date") << QLocale::c() << t << "ann@example.org"
                                                      << "<Vardelo.16-Dec-2026.57600.5.7.abc.ann@example.org>";
        // A whole second has no decimal part: the first 7 is the time and the second begins
        // "7.abc".
        QTest::newRow("whole second") << QLocale::c() << QTime(0, 0, 7) << "a@b.org" << "<Vardelo.16-Dec-2026.7.7.abc.a@b.org>";
        // 23:59:59.994 is 86399.994 seconds, which seven significant digits cut to 86399.99.
        QTest::newRow("seven significant digits") << QLocale::c() << QTime(23, 59, 59, 994) << "a@b.org"
                                                  << "<Vardelo.16-Dec-2026.86399.99.7.abc.a@b.org>";
        // Always of the msg-id form: one "@", no empty parts.
        QTest::newRow("empty e-mail field") << QLocale(QLocale::English, QLocale::UnitedStates) << t << ""
                                            << "<Vardelo.12/16/26.57600.5.7.abc@localhost>";
        // An address without "@" is used as the left part, and "localhost" is put in as the
        // domain.
        QTest::newRow("no at sign") << QLocale::c() << QTime(0, 0, 1) << "ann" << "<Vardelo.16-Dec-2026.1.7.abc.ann@localhost>";
        // The last "@" is the one that counts and the earlier one becomes "-". The dots at both
        // ends are dropped because they would leave empty parts.
        QTest::newRow("two at signs, dots at the ends") << QLocale::c() << QTime(0, 0, 1) << ".a@b@x.org."
                                                        << "<Vardelo.16-Dec-2026.1.7.abc.a-b@x.org>";
        // Each character that is not allowed becomes one "-", so the blank and the bracket before
        // the address give two.
        QTest::newRow("blanks and brackets in the e-mail field") << QLocale::c() << QTime(0, 0, 1) << " Ann <a@b.org>"
                                                                 << "<Vardelo.16-Dec-2026.1.7.abc.-Ann--a@b.org->";
    }

    void identifierUnderLocales()
    {
        QFETCH(QLocale, locale);
        QFETCH(QTime, time);
        QFETCH(QString, emailField);
        QFETCH(QString, id);
        MessageComposer::Input in = input("s", "b", locale);
        // Only the time is replaced; the date stays the one set in input().
        in.now.setTime(time);
        in.emailField = emailField;
        QCOMPARE(MessageComposer::messageId(in), id);
    }

    void identifiersAreUniqueAndValid()
    {
        // Same second, same address, same locale: only what is added for
        // uniqueness tells the identifiers apart.
        const QRegularExpression msgId(QStringLiteral("^<[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
                                                      "@[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*>$"));
        QSet<QString> ids;
        for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
            for (int i = 0; i < 2500; ++i) {
                HeaderList headers;
                MessageComposer::Input in = input("s", "b", locale);
                // With the fixed "7.abc" the identifiers would repeat. Left empty, it makes
                // compose() supply a part of its own.
                in.unique.clear();
                MessageComposer::compose(headers, in);
                const QString id = headers.value("Message-Id");
                // The pattern wants a single "@" with non-empty parts between the dots on both
                // sides, so this also covers how the added part is written.
                QVERIFY2(msgId.match(id).hasMatch(), qPrintable(id));
                ids.insert(id);
            }
        }
        // The set keeps equal identifiers once, so a single repeat among 2 × 2500 would make it
        // smaller.
        QCOMPARE(ids.size(), 5000);
    }

    void rtfBecomesItsText()
    {
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
                               "{\\*\\generator Writer;}\\f0 Hello \\b World\\b0\\par Gr\\'fc\\'dfe \\u8364?\\tab end\\par}";
        QCOMPARE(MessageFile::rtfToText(rtf), QString::fromUtf8("Hello World\nGrüße €\tend\n"));
    }

    void messageFiles()
    {
        QTemporaryDir dir;
        // Writes a file into the temporary folder and returns its full path. The QFile closes when
        // the function ends, so the bytes are on disk before load() opens the file.
        const auto write = [&](const char* name, const QByteArray& bytes) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        MessageFile::Loaded text = MessageFile::load(write("a.txt", "Dear all,\r\nZo\xC3\xAB"));
        QCOMPARE(text.kind, MessageFile::Kind::PlainText);
        // Bytes that are valid UTF-8 are read as such, and CR LF is kept as it is in the file.
        QCOMPARE(text.text, QString::fromUtf8("Dear all,\r\nZoë"));
        // A lone EB byte is not valid UTF-8, so the file is read with one byte to a character
        // instead.
        QCOMPARE(MessageFile::load(write("old.txt", "Zo\xEB")).text, QString::fromUtf8("Zoë"));
        QCOMPARE(MessageFile::load(write("p.html", "<p>Hi</p>")).kind, MessageFile::Kind::Html);
        QCOMPARE(MessageFile::load(write("r.rtf", "{\\rtf1 Hi\\par}")).text, QStringLiteral("Hi\n"));
        const MessageFile::Loaded missing = MessageFile::load(dir.filePath("none.txt"));
        // Leaves the test here if no error is set, since the lines below read it.
        QVERIFY(missing.error);
        QCOMPARE(missing.error->number, 53);
        QVERIFY(missing.error->description.contains("none.txt"));
        // A path that exists but is a folder gives a different number from a missing file.
        QCOMPARE(MessageFile::load(dir.path()).error->number, 75);
    }
};

QTEST_GUILESS_MAIN(tst_MessageComposer)
#include "tst_messagecomposer.moc"
