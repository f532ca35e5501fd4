// Each recipient's own file: which file a field's value names, what the
// look before a batch finds, and the part read for one message.
#include "core/recipients/RecipientRows.h"
#include "core/composing/RecipientAttachment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class tst_RecipientAttachment : public QObject
{
    Q_OBJECT

private slots:
    void pathForAValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("path"); // relative to the folder; "/..." whole; empty: none
        QTest::newRow("a name in the folder") << "0042.pdf" << "0042.pdf";
        QTest::newRow("blanks around it") << "  0042.pdf " << "0042.pdf";
        QTest::newRow("a sub-folder") << "invoices/0042.pdf" << "invoices/0042.pdf";
        QTest::newRow("a back-slash") << "invoices\\0042.pdf" << (QDir::separator() == '\\' ? "invoices/0042.pdf" : "invoices\\0042.pdf");
        QTest::newRow("down and up again") << "invoices/../0042.pdf" << "0042.pdf";
        QTest::newRow("out of the folder") << "../secret.txt" << "";
        QTest::newRow("out and back in under another name") << "../folder-other/x.pdf" << "";
        QTest::newRow("a whole path into the folder") << "/home/ann/folder/invoices/x.pdf" << "invoices/x.pdf";
        QTest::newRow("a whole path elsewhere") << "/srv/files/x.pdf" << "";
        QTest::newRow("a whole path beside the folder") << "/home/ann/folder-other/x.pdf" << "";
        QTest::newRow("the folder itself") << "/home/ann/folder/" << "";
        QTest::newRow("blank") << "   " << "";
    }

    void pathForAValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, path);
        const RecipientAttachment own{"Invoice", "/home/ann/folder"};
        const QString expected = path.isEmpty() || path.startsWith('/') ? path : "/home/ann/folder/" + path;
        QCOMPARE(own.pathFor(value), expected);
        // The row's value, by the field's name in any letter case.
        const Recipient row{"a@example.org", "A", "B", {"Company", "INVOICE"}, {"Lee", value}};
        QCOMPARE(own.pathFor(row), expected);
    }

    // Every row is looked at: the problems in the list's order, rows
    // without a name counted apart, the largest file found.
    void checkFindsEveryProblem()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const auto write = [&dir](const QString& name, qint64 size) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(size));
        };
        write("a.pdf", 100);
        write("sub/b.pdf", 5000);
        RecipientRows rows;
        rows.setFieldNames({"Invoice"});
        rows.append(u"a@example.org", u"", u"", {"a.pdf"});
        rows.append(u"b@example.org", u"", u"", {"sub/b.pdf"});
        rows.append(u"c@example.org", u"", u"", {"missing.pdf"});
        rows.append(u"d@example.org", u"", u"", {""});
        rows.append(u"e@example.org", u"", u"", {"sub"});
        rows.append(u"f@example.org", u"", u"", {"../../etc/passwd"});
        const RecipientAttachment own{"invoice", dir.path()};
        const RecipientAttachment::Check found = own.check(rows);
        QVERIFY(found.fieldKnown);
        QCOMPARE(found.files, 2);
        QCOMPARE(found.without, 1);
        QCOMPARE(found.largest, 5000);
        QCOMPARE(found.largestName, QStringLiteral("b.pdf"));
        QCOMPARE(found.problemCount, 3);
        QCOMPARE(found.problems.size(), 3);
        QCOMPARE(found.problems[0].position, 3);
        QCOMPARE(found.problems[0].email, QStringLiteral("c@example.org"));
        QVERIFY(found.problems[0].why.startsWith("not found"));
        QVERIFY(found.problems[1].why.startsWith("not a file"));
        QVERIFY(found.problems[2].why.contains("leads out of the folder"));
        const QString text = RecipientAttachment::problemText(found, "Invoice");
        QVERIFY2(text.startsWith("3 recipients' own attachments (field \"Invoice\") cannot be used, so nothing was sent:"),
                 qPrintable(text));
        QVERIFY(text.contains("Row 3, c@example.org: \"missing.pdf\" not found"));

        // At most the asked-for number kept; all counted.
        const RecipientAttachment::Check few = own.check(rows, 1);
        QCOMPARE(few.problems.size(), 1);
        QCOMPARE(few.problemCount, 3);
        QVERIFY(RecipientAttachment::problemText(few, "Invoice").contains("and 2 more"));

        // A field the list does not have.
        const RecipientAttachment other{"Certificate", dir.path()};
        QVERIFY(!other.check(rows).fieldKnown);
    }

    // Only files of the folder the user chose go, with links followed to
    // where they really lead: a list made elsewhere picks nothing else of
    // this computer. Each refusal says why, in the look before a batch and
    // when the message is made.
    void onlyFilesOfTheFolder_data()
    {
        QTest::addColumn<QString>("value");  // {in}: the folder; {out}: a folder beside it
        QTest::addColumn<QString>("folder"); // empty: {in}
        QTest::addColumn<QString>("why");    // empty: the file goes
        QTest::newRow("a name") << "a.pdf" << "" << "";
        QTest::newRow("a whole path inside") << "{in}/sub/b.pdf" << "" << "";
        QTest::newRow("a link to a file inside") << "same.pdf" << "" << "";
        QTest::newRow("a whole path outside") << "{out}/secret.txt" << "" << "is outside the folder for attachments";
        QTest::newRow("passwd") << "/etc/passwd" << "" << "is outside the folder for attachments";
        QTest::newRow("the process's environment") << "/proc/self/environ" << "" << "is outside the folder";
        QTest::newRow("up and out") << "sub/../../secret.txt" << "" << "leads out of the folder";
        QTest::newRow("a link to a file outside") << "secret-link.txt" << "" << "leads out of the folder for attachments through a link";
        QTest::newRow("a link to a folder outside") << "elsewhere/secret.txt" << "" << "through a link";
        QTest::newRow("a whole path through a link") << "{in}/elsewhere/secret.txt" << "" << "through a link";
        QTest::newRow("a link to the process's environment") << "environ" << "" << "through a link";
        QTest::newRow("a link to a device") << "zero" << "" << "through a link";
        QTest::newRow("a dangling link") << "gone.pdf" << "" << "not found";
        QTest::newRow("a pipe") << "pipe" << "" << "not a file";
        QTest::newRow("a sub-folder") << "sub" << "" << "not a file";
        QTest::newRow("a folder chosen in the kernel's files") << "environ" << "/proc/self" << "not a file";
        QTest::newRow("a device in a folder chosen there") << "zero" << "/dev" << "not a file";
        QTest::newRow("no folder chosen") << "a.pdf" << "-" << "leads out of the folder";
    }

    void onlyFilesOfTheFolder()
    {
        QFETCH(QString, value);
        QFETCH(QString, folder);
        QFETCH(QString, why);
        QTemporaryDir in;
        QTemporaryDir out;
        QVERIFY(in.isValid() && out.isValid());
        const auto write = [](const QString& path) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        };
        QVERIFY(QDir(in.path()).mkdir("sub"));
        write(in.filePath("a.pdf"));
        write(in.filePath("sub/b.pdf"));
        write(out.filePath("secret.txt"));
        QVERIFY(QFile::link(in.filePath("a.pdf"), in.filePath("same.pdf")));
        QVERIFY(QFile::link(out.filePath("secret.txt"), in.filePath("secret-link.txt")));
        QVERIFY(QFile::link(out.path(), in.filePath("elsewhere")));
        QVERIFY(QFile::link("/proc/self/environ", in.filePath("environ")));
        QVERIFY(QFile::link("/dev/zero", in.filePath("zero")));
        QVERIFY(QFile::link(in.filePath("nothing.pdf"), in.filePath("gone.pdf")));
        QCOMPARE(::mkfifo(QFile::encodeName(in.filePath("pipe")).constData(), 0600), 0);
        value.replace("{in}", in.path()).replace("{out}", out.path());
        const RecipientAttachment own{"Invoice", folder.isEmpty() ? in.path() : folder == "-" ? QString() : folder};

        const Result<QString> file = own.fileFor(value);
        RecipientRows rows;
        rows.setFieldNames({"Invoice"});
        rows.append(u"ann@example.org", u"", u"", {value});
        const RecipientAttachment::Check found = own.check(rows);
        const Result<QByteArray> part = own.partFor({"ann@example.org", "", "", {"Invoice"}, {value}});
        if (why.isEmpty()) {
            QVERIFY2(file, file ? "" : qPrintable(file.failure().message));
            QCOMPARE(QFileInfo(file.value()).canonicalFilePath(), file.value());
            QVERIFY(file->startsWith(QFileInfo(in.path()).canonicalFilePath() + '/'));
            QCOMPARE(found.files, 1);
            QCOMPARE(found.problemCount, 0);
            QVERIFY2(part && part->contains(QByteArray("%PDF-1.4\n").toBase64()), part ? part->constData() : qPrintable(part.failure().message));
            return;
        }
        QVERIFY2(!file, file ? qPrintable(file.value()) : "");
        QVERIFY2(file.failure().message.contains(why), qPrintable(file.failure().message));
        QCOMPARE(found.files, 0);
        QCOMPARE(found.problemCount, 1);
        QCOMPARE(found.problems.value(0).why, file.failure().message);
        const QString text = RecipientAttachment::problemText(found, "Invoice");
        QVERIFY2(text.contains(QStringLiteral("Row 1, ann@example.org: \"%1\" %2").arg(value, file.failure().message)), qPrintable(text));
        QVERIFY(!part);
        QVERIFY2(part.failure().message.contains(why), qPrintable(part.failure().message));
    }

    // The part is the file's, read at the time; no part for a row without
    // a file; a file gone since the check is a failure naming the row.
    void partForOneMessage()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("Zoë's invoice.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\nhello");
        f.close();
        const RecipientAttachment own{"Invoice", dir.path()};
        const Result<QByteArray> part = own.partFor({"zoe@example.org", "", "", {"Invoice"}, {"Zoë's invoice.pdf"}});
        QVERIFY(part);
        QVERIFY2(part->contains("Content-Type: application/pdf"), part->constData());
        QVERIFY(part->contains(QByteArray("%PDF-1.4\nhello").toBase64()));
        const Result<QByteArray> none = own.partFor({"bo@example.org", "", "", {"Invoice"}, {""}});
        QVERIFY(none && none->isEmpty());
        // A message's parts: the shared ones first, then the recipient's own.
        const Result<QList<QByteArray>> parts = own.partsFor({"zoe@example.org", "", "", {"Invoice"}, {"Zoë's invoice.pdf"}}, {"shared"});
        QVERIFY(parts && parts->size() == 2 && parts->at(0) == "shared" && parts->at(1) == part.value());
        QCOMPARE(own.partsFor({"bo@example.org", "", "", {"Invoice"}, {""}}, {"shared"}).value(), QList<QByteArray>{"shared"});
        QCOMPARE(RecipientAttachment{}.partsFor({"zoe@example.org", "", "", {"Invoice"}, {"Zoë's invoice.pdf"}}, {"shared"}).value(),
                 QList<QByteArray>{"shared"});
        QVERIFY(f.remove());
        const Result<QByteArray> gone = own.partFor({"zoe@example.org", "", "", {"Invoice"}, {"Zoë's invoice.pdf"}});
        QVERIFY(!gone);
        QVERIFY2(gone.failure().message.contains("zoe@example.org"), qPrintable(gone.failure().message));
    }
};

QTEST_GUILESS_MAIN(tst_RecipientAttachment)
#include "tst_recipientattachment.moc"
