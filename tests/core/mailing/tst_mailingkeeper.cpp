// The mailing kept between runs, without a window: what is read back, what
// is moved aside, when a write is reported as failed, and when letting the
// mailing go needs a question.
#include "core/mailing/MailingFile.h"
#include "core/mailing/MailingKeeper.h"
#include "WritesFail.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

Mailing someMailing(const QString& id = {})
{
    Mailing m;
    m.id = id;
    m.subject = QStringLiteral("News");
    m.text = QStringLiteral("Dear {First Name},\nnews.");
    return m;
}

} // namespace

class tst_MailingKeeper : public QObject
{
    Q_OBJECT

private slots:
    void keptAcrossRuns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("mailing.json");
        {
            MailingKeeper first(path);
            const MailingKeeper::Restored nothing = first.restore();
            QVERIFY(!nothing.mailing);
            QVERIFY(nothing.notice.isEmpty());
            // Typed without a file of the user's: losing it needs a question.
            first.changed();
            QVERIFY(!first.mayGoUnasked(someMailing()));
            QVERIFY(first.mayGoUnasked(Mailing()));
            // The first Send gives it an identity, once.
            QVERIFY(first.ensureId());
            QVERIFY(!first.ensureId());
            QVERIFY(first.keep(someMailing(first.id())).isEmpty());
            QVERIFY(!first.needsKeeping());
        }
        MailingKeeper second(path);
        const MailingKeeper::Restored restored = second.restore();
        QVERIFY(restored.mailing);
        QCOMPARE(restored.mailing->subject, QStringLiteral("News"));
        QVERIFY(!second.id().isEmpty());
        QCOMPARE(second.id(), restored.mailing->id);
        // Still not in a file of the user's.
        QVERIFY(!second.mayGoUnasked(*restored.mailing));
    }

    void damagedFileIsMovedAsideNotOverwritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("mailing.json");
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"format\": \"vardelo-mailing\", \"version\": 1, \"subject\": ");
        damaged.close();
        MailingKeeper keeper(path);
        const MailingKeeper::Restored restored = keeper.restore();
        QVERIFY(!restored.mailing);
        QVERIFY2(restored.notice.contains("could not be read") && restored.notice.contains("It was moved to"),
                 qPrintable(restored.notice));
        const QStringList aside = QDir(dir.path()).entryList({"mailing-unreadable-*.json"});
        QCOMPARE(aside.size(), 1);
        QVERIFY(!QFile::exists(path));
        // The next change writes a new kept file; the damaged one stays.
        keeper.changed();
        QVERIFY(keeper.keep(someMailing()).isEmpty());
        QVERIFY(QFile::exists(path));
        QFile kept(dir.filePath(aside.constFirst()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().endsWith("\"subject\": "));
    }

    // A damaged kept file: the copy written beside it comes back on the Mail
    // page, and is kept again; only with both damaged does the page start empty.
    void damagedFileGivesWayToItsCopy_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("copyToo");
        QTest::newRow("cut short") << "cut" << false;
        QTest::newRow("a changed byte") << "byte" << false;
        QTest::newRow("its copy damaged too") << "cut" << true;
    }

    void damagedFileGivesWayToItsCopy()
    {
        QFETCH(QString, damage);
        QFETCH(bool, copyToo);
        QTemporaryDir dir;
        const QString path = dir.filePath("mailing.json");
        {
            MailingKeeper first(path);
            first.restore();
            first.changed();
            QVERIFY(first.keep(someMailing("9f1c")).isEmpty());
        }
        const auto spoil = [&damage](const QString& file) {
            QFile f(file);
            QByteArray bytes = (f.open(QIODevice::ReadOnly), f.readAll());
            f.close();
            if (damage == "cut")
                bytes.chop(bytes.size() / 10);
            else
                bytes[bytes.indexOf('{')] = '{' ^ 0x01;
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
        };
        QVERIFY(spoil(path));
        if (copyToo)
            QVERIFY(spoil(MailingKeeper::copyPath(path)));
        MailingKeeper keeper(path);
        const MailingKeeper::Restored restored = keeper.restore();
        QVERIFY2(restored.notice.contains("could not be read") && restored.notice.contains("It was moved to"),
                 qPrintable(restored.notice));
        QCOMPARE(QDir(dir.path()).entryList({"mailing-unreadable-*.json"}).size(), 1);
        if (copyToo) {
            QVERIFY(!restored.mailing);
            QVERIFY(restored.notice.contains("the Mail page starts empty"));
            return;
        }
        QVERIFY(restored.mailing);
        QCOMPARE(restored.mailing->subject, QStringLiteral("News"));
        QCOMPARE(restored.mailing->text, someMailing().text);
        QCOMPARE(keeper.id(), QStringLiteral("9f1c"));
        QVERIFY2(restored.notice.contains("the copy kept beside it"), qPrintable(restored.notice));
        // Kept again whole at the next write.
        QVERIFY(keeper.needsKeeping());
        QVERIFY(keeper.keep(*restored.mailing).isEmpty());
        QCOMPARE(MailingFile::read(path)->subject, QStringLiteral("News"));
    }

    void failedWriteIsToldOnceAndTriedAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("mailing.json");
        MailingKeeper keeper(path);
        keeper.changed();
        {
            const WritesFail full;
            const QString notice = keeper.keep(someMailing());
            QVERIFY2(notice.contains("could not be kept in") && notice.contains("Save Mailing As"), qPrintable(notice));
            QVERIFY(keeper.needsKeeping());
            keeper.changed();
            QCOMPARE(keeper.keep(someMailing()), QString());
        }
        QVERIFY(keeper.keep(someMailing()).isEmpty());
        QVERIFY(!keeper.needsKeeping());
        QVERIFY(MailingFile::read(path));
    }

    void openedSavedAndNewMailingsMayGoUnasked()
    {
        QTemporaryDir dir;
        MailingKeeper keeper(dir.filePath("mailing.json"));
        keeper.changed();
        QVERIFY(!keeper.mayGoUnasked(someMailing()));

        // Saved: in a file of the user's; it gets an identity on the way.
        const QString saved = dir.filePath("news.vardelo-mailing");
        QVERIFY(keeper.saveAs(saved, someMailing()));
        QVERIFY(!keeper.id().isEmpty());
        QVERIFY(keeper.mayGoUnasked(someMailing()));
        QCOMPARE(MailingFile::read(saved)->id, keeper.id());

        // A file written by hand without an identity gets one when opened.
        const QString byHand = dir.filePath("hand.vardelo-mailing");
        QVERIFY(MailingFile::write(byHand, someMailing()));
        keeper.changed();
        const Result<Mailing> opened = keeper.open(byHand);
        QVERIFY(opened);
        QVERIFY(!opened->id.isEmpty());
        QVERIFY(opened->id != MailingFile::read(saved)->id);
        QCOMPARE(keeper.id(), opened->id);
        QVERIFY(keeper.mayGoUnasked(opened.value()));
        QVERIFY(keeper.needsKeeping());

        // One that cannot be read leaves everything as it was.
        const QString before = keeper.id();
        QVERIFY(!keeper.open(dir.filePath("missing.vardelo-mailing")));
        QCOMPARE(keeper.id(), before);

        // New: a new identity each time.
        const Mailing fresh = keeper.fresh();
        QVERIFY(fresh.isEmpty());
        QVERIFY(fresh.id != before);
        QCOMPARE(keeper.id(), fresh.id);
        QVERIFY(keeper.fresh().id != fresh.id);
    }
};

QTEST_GUILESS_MAIN(tst_MailingKeeper)
#include "tst_mailingkeeper.moc"
