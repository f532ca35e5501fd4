/*
 * Writes mailings to temporary files with MailingFile and reads them back, and checks what the
 * reader accepts, refuses and fills in. One case sends a fully filled Mailing through write and
 * read; others hand JSON written in the test to read or parse, so the format is checked apart from
 * the writer. Failures come back in a Result, whose message the data-driven case matches. The
 * attachment case needs no mailing: it follows one chosen file through changes on disk. Cases
 * share no state, and those that need files make their own temporary folder.
 */
#include "core/mailing/MailingFile.h"
#include "core/composing/MessagePlainText.h"
#include "TestEnvironment.h"
#include "WritesFail.h"

#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

class tst_MailingFile : public QObject
{
    Q_OBJECT

private slots:
    // Everything the Mail page holds comes back as it was; the plain text
    // exactly, since it tells one version of a mailing from another.
    void roundTrip()
    {
        QTemporaryDir dir;
        QFile attached(dir.filePath("minutes.pdf"));
        QVERIFY(attached.open(QIODevice::WriteOnly));
        attached.write("%PDF-1.4");
        // Closed before it is added: buffered bytes might otherwise not be on disk yet, and the
        // Same state checked at the end would compare against another file.
        attached.close();
        MessageAttachments files;
        files.add({attached.fileName()});

        QTextDocument document;
        // A placeholder, a double space, a tab, escaped angle brackets, characters outside ASCII
        // and an empty paragraph are what HTML or an encoding could alter. The HTML import may
        // fold spaces itself, so the later checks compare with the document's own plain text, not
        // with this literal.
        document.setHtml("<p>Dear {First Name},</p><p><b>Club</b>  news\tand &lt;b&gt; » ✓</p><p></p><p>  Bye</p>");
        QImage drawn(64, 32, QImage::Format_RGB32);
        drawn.fill(QColor(0x20, 0x80, 0x40));
        const MessagePictures::Picture logo = MessagePictures::fromImage(drawn).value();
        QTextCursor cursor(&document);
        // The picture has to come last, since the final check looks for its alternative text at
        // the end of the plain text.
        cursor.movePosition(QTextCursor::End);
        MessagePictures::insert(cursor, logo, "Club logo");
        Mailing mailing;
        mailing.id = Mailing::newId();
        mailing.subject = "News for {First Name} «December»";
        // Text, HTML and pictures are all taken after the picture is inserted. Taken earlier, they
        // would describe different states of the document.
        mailing.text = document.toPlainText();
        mailing.html = document.toHtml();
        mailing.keepFormatting = true;
        mailing.pictures = MessagePictures::inDocument(document);
        mailing.attachments = files.files();
        mailing.recipientAttachment = RecipientAttachment{"Invoice", "/home/ann/invoices"};
        mailing.unsubscribe = Unsubscribe{"leave@club.example", "https://club.example/leave?e={E-Mail Address}", true};
        mailing.footerText = "Had enough, {First Name}? « Leave »:";
        const QString path = dir.filePath("december.vardelo-mailing");
        QVERIFY(MailingFile::write(path, mailing).ok());

        const Result<Mailing> read = MailingFile::read(path);
        // The message is asked for only when the read failed, because QVERIFY2 can evaluate its
        // second argument even when the check passes.
        QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.failure().message));
        QCOMPARE(read->id, mailing.id);
        QCOMPARE(read->subject, mailing.subject);
        QCOMPARE(read->text, mailing.text);
        QVERIFY(read->keepFormatting);
        QVERIFY(read->unsubscribe && read->unsubscribe->footer);
        QCOMPARE(read->unsubscribe->web, mailing.unsubscribe->web);
        // Checked before first() is called below, which must not be used on an empty list; a
        // failed QCOMPARE leaves the test function.
        QCOMPARE(read->attachments.size(), 1);
        QCOMPARE(read->recipientAttachment, mailing.recipientAttachment);
        QCOMPARE(read->footerText, mailing.footerText);
        QCOMPARE(MessageAttachments::stateOf(read->attachments.first()), MessageAttachments::FileState::Same);
        QTextDocument again;
        // The pictures go in before the HTML that refers to them, so that they are there when it
        // is loaded.
        MessagePictures::addTo(again, read->pictures);
        again.setHtml(read->html);
        QCOMPARE(again.toPlainText(), document.toPlainText());
        QVERIFY(again.toHtml().contains("font-weight"));
        // The picture, its bytes and its alternative text.
        const QList<MessagePictures::Picture> pictures = MessagePictures::inDocument(again);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures[0].bytes, logo.bytes);
        QVERIFY(MessagePlainText::fromDocument(again).endsWith("[picture: Club logo]"));
    }

    // A file saved before the footer had words of its own: the program's
    // sentence, as it was.
    void fileWithoutFooterWords()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("old.vardelo-mailing"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // There is no "footerText" here, and no "id" either; the file must still read. The mail
        // address is empty, so only the web address is left for the footer to name.
        file.write("{\"format\": \"vardelo-mailing\", \"version\": 1, \"subject\": \"News\", \"text\": \"Hello\", "
                   "\"unsubscribe\": {\"mail\": \"\", \"web\": \"https://club.example/leave\", \"footer\": true}}");
        file.close();
        const Result<Mailing> read = MailingFile::read(file.fileName());
        QVERIFY(read.ok());
        QVERIFY(read->unsubscribe);
        Unsubscribe unsubscribe = *read->unsubscribe;
        // The words are read into the Mailing, but footerLine is called on the Unsubscribe, so
        // they are carried over here. With none in the file, the standard sentence must come out.
        unsubscribe.footerText = read->footerText;
        QCOMPARE(unsubscribe.footerLine(Recipient{"ann@x.org", "Ann", "Lee"}),
                 QStringLiteral("To unsubscribe, visit https://club.example/leave"));
    }

    // A file moved or changed since it was chosen is told apart.
    void attachmentState()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("one");
        file.close();
        MessageAttachments files;
        files.add({path});
        // A copy of what was recorded while the file held "one". It is not refreshed, so each
        // stateOf below compares the disk with that first moment.
        const MessageAttachments::File chosen = files.files().first();
        QCOMPARE(MessageAttachments::stateOf(chosen), MessageAttachments::FileState::Same);
        // Appending takes the file from 3 bytes to 7, so its size differs even where file times
        // are too coarse to show a change.
        QVERIFY(file.open(QIODevice::Append));
        file.write(" two");
        file.close();
        QCOMPARE(MessageAttachments::stateOf(chosen), MessageAttachments::FileState::Changed);
        // The contents live on as b.txt, yet the state is Missing: the file is looked for by its
        // path alone.
        QVERIFY(QFile::rename(path, dir.filePath("b.txt")));
        QCOMPARE(MessageAttachments::stateOf(chosen), MessageAttachments::FileState::Missing);
    }

    // What is refused whole, with a reason: a later format, and what is
    // not a mailing or is damaged.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("data");
        // A part of the expected message, not the whole. Rows about a single field expect its name
        // in quotes, so the user learns which one is wrong.
        QTest::addColumn<QString>("reason");
        QTest::newRow("newer version") << QByteArray(R"({"format":"vardelo-mailing","version":2,"subject":"x"})") << "newer version";
        // The quote after x belongs to the raw string's own ending. The data therefore stops
        // inside the subject, without its closing quote and brace.
        QTest::newRow("cut short") << QByteArray(R"({"format":"vardelo-mailing","version":1,"subject":"x)") << "damaged";
        QTest::newRow("another format") << QByteArray(R"({"format":"something","version":1})") << "damaged";
        // A missing version counts as damage; it is not taken for version 1.
        QTest::newRow("no version") << QByteArray(R"({"format":"vardelo-mailing"})") << "damaged";
        QTest::newRow("subject not text") << QByteArray(R"({"format":"vardelo-mailing","version":1,"subject":5})") << "\"subject\"";
        QTest::newRow("attachment without path")
            << QByteArray(R"({"format":"vardelo-mailing","version":1,"attachments":[{"size":3}]})") << "\"attachments\"";
        QTest::newRow("own attachment without a folder")
            << QByteArray(R"({"format":"vardelo-mailing","version":1,"recipientAttachment":{"field":"Invoice"}})")
            << "\"recipientAttachment\"";
        // The data is well-formed base64, so only the name can be the reason for refusal.
        QTest::newRow("picture named as a path")
            << QByteArray(R"({"format":"vardelo-mailing","version":1,"pictures":[{"name":"../logo.png","data":"AAAA"}]})")
            << "\"pictures\"";
        // Here the data is at fault: @ is not in the base64 alphabet. Qt's default decoding skips
        // such characters, so the refusal needs a stricter check.
        QTest::newRow("picture not base64")
            << QByteArray(R"({"format":"vardelo-mailing","version":1,"pictures":[{"name":"picture:ab","data":"@@"}]})")
            << "\"pictures\"";
        // A size is a whole number of bytes that fits; a float out of range
        // would be undefined when converted.
        for (const char* size : {"1e80", "-1e80", "9.3e18", "-1", "1.5", "\"12\"", "null"})
            QTest::addRow("attachment size %s", size)
                << QByteArray(R"({"format":"vardelo-mailing","version":1,"attachments":[{"path":"/tmp/a.pdf","size":)") + size + "}]}"
                << "\"attachments\"";
        QTest::newRow("an array") << QByteArray("[1,2]") << "damaged";
        // The length is given because the data contains zero bytes; without it, QByteArray would
        // stop at the first one and hold 8 bytes instead of 10.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "damaged";
    }

    // Runs once for each row above, on parse directly, so no file is involved.
    void refused()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, reason);
        const Result<Mailing> parsed = MailingFile::parse(data);
        QVERIFY(!parsed.ok());
        QVERIFY2(parsed.failure().message.contains(reason), qPrintable(parsed.failure().message));
    }

    // A failed write leaves the file that was there as it was.
    void failedWriteKeepsTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("kept.json");
        Mailing first;
        first.subject = "First";
        first.text = QString(5000, QLatin1Char('x'));
        QVERIFY(MailingFile::write(path, first).ok());
        Mailing second = first;
        second.subject = "Second";
        {
            // Held in a block of its own, so that it covers the second write only and is gone
            // before the file is read.
            WritesFail full;
            QVERIFY(!MailingFile::write(path, second).ok());
        }
        QCOMPARE(MailingFile::read(path)->subject, QStringLiteral("First"));
    }
};

QTEST_GUILESS_MAIN(tst_MailingFile)
#include "tst_mailingfile.moc"
