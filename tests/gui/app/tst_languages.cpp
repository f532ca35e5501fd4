#include "MainWindowFixture.h"
#include "core/app/ProgramLanguage.h"
#include "core/app/ProgramTranslator.h"
#include "core/settings/SettingsStore.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// The window in German and in French, as the program starts it in them:
// its captions, a box it shows, and the language choice kept for the next start.
class TestLanguages : public QObject
{
    Q_OBJECT

    const QStringList folders{QStringLiteral(VARDELO_TRANSLATIONS_DIR)};

private slots:
    void cleanup()
    {
        ProgramTranslator english;
        english.install(QLocale(QLocale::English, QLocale::UnitedStates), folders, {});
    }

    void windowAndBoxInTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("optionsTab");
        QTest::addColumn<QString>("languageLabel");
        QTest::addColumn<QString>("noText");
        QTest::addColumn<QString>("noAttachments");
        QTest::newRow("German") << "de_DE" << "&Senden" << "&Optionen" << "Spr&ache:"
                                << "Es gibt keinen Nachrichtentext zum Senden." << "Keine Anhänge";
        QTest::newRow("French") << "fr_FR" << "&Envoyer" << "&Options" << "Lan&gue\u00a0:"
                                << "Il n'y a aucun texte de message à envoyer." << "Aucune pièce jointe";
        QTest::newRow("English") << "en_US" << "&Send" << "&Options" << "Lan&guage:" << "There is no message text to send."
                                 << "No attachments";
    }
    void windowAndBoxInTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, send);
        QFETCH(QString, optionsTab);
        QFETCH(QString, languageLabel);
        QFETCH(QString, noText);
        QFETCH(QString, noAttachments);
        ProgramTranslator translator;
        translator.install(QLocale(locale), folders, {});
        MainWindowFixture f;
        QCOMPARE(f.control<QPushButton>("cmdSend")->text(), send);
        auto* tabs = f.control<QTabWidget>("tabMail");
        QCOMPARE(tabs->tabText(2), optionsTab);
        QCOMPARE(f.control<QLabel>("lblLanguage")->text().replace(u'\u202f', u'\u00a0'), languageLabel);
        // Send with nothing written: the box in the same language.
        f.control<QPushButton>("cmdSend")->click();
        QVERIFY(!f.boxes.isEmpty());
        QCOMPARE(f.boxes.constLast().text, noText);
        QCOMPARE(f.control<QLabel>("lblAttachments")->text(), noAttachments);
        // Send Later asks the same first.
        f.control<QPushButton>("cmdSendLater")->click();
        QCOMPARE(f.boxes.constLast().text, noText);
    }

    // The choice is kept at once and read at the next start; the windows made
    // now stay in the language they were made in.
    void choiceKeptForTheNextStart()
    {
        MainWindowFixture f;
        auto* language = f.control<QComboBox>("cboLanguage");
        QCOMPARE(language->count(), 4);
        QCOMPARE(language->currentIndex(), 0); // System, a new user's
        const int german = language->findData(QStringLiteral("de"));
        QCOMPARE(language->itemText(german), QStringLiteral("Deutsch"));
        QTest::keyClick(language, Qt::Key_Down); // System -> English
        QTest::keyClick(language, Qt::Key_Down); // -> Deutsch
        QCOMPARE(language->currentIndex(), german);
        QCOMPARE(SettingsStore::language(), QStringLiteral("de"));
        QCOMPARE(ProgramLanguage::fromSetting(SettingsStore::language()), ProgramLanguage::Choice::German);
        QVERIFY(!f.boxes.isEmpty());
        QVERIFY2(f.boxes.constLast().text.contains(QStringLiteral("Deutsch")), qPrintable(f.boxes.constLast().text));
        QCOMPARE(f.control<QPushButton>("cmdSend")->text(), QStringLiteral("&Send"));
        // A new window starts on the kept choice.
        MainWindowFixture again;
        QCOMPARE(again.control<QComboBox>("cboLanguage")->currentIndex(), german);
        SettingsStore::setLanguage(QStringLiteral("System"));
    }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
