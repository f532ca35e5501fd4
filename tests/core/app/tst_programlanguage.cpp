/*
 * Checks how a language setting becomes a locale, how installing that locale changes the program's
 * texts, and how a mailing keeps a language of its own beside it. The tests are tables: each
 * _data() function gives the rows, and the function of the same name runs once for each.
 * Installing a language changes the whole process, so cleanup() puts English back after each row.
 * The later tests set the program's language and the mailing's apart, to see which one decides a
 * text.
 */
#include "core/app/ProgramLanguage.h"
#include "core/app/ProgramTranslator.h"
#include "core/composing/MailingLanguage.h"
#include "core/composing/MessagePictures.h"
#include "core/composing/MessagePlainText.h"
#include "core/composing/Unsubscribe.h"
#include "core/mailing/MailingFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QtTest>

// Which language the program and a mailing speak, with the translation
// files the build makes.
class TestProgramLanguage : public QObject
{
    Q_OBJECT

    const QStringList folders{QStringLiteral(VARDELO_TRANSLATIONS_DIR)};

private slots:
    void initTestCase() { MailingLanguage::setTranslationFolders(folders); }
    // Runs after every row. install() also sets the default locale, which would otherwise carry
    // over from a German or French row into the next test.
    void cleanup()
    {
        ProgramTranslator english;
        english.install(QLocale(QLocale::English, QLocale::UnitedStates), folders, {});
    }

    void settingsValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<ProgramLanguage::Choice>("choice");
        QTest::newRow("system") << "System" << ProgramLanguage::Choice::System;
        QTest::newRow("german") << "de" << ProgramLanguage::Choice::German;
        QTest::newRow("french, any case") << "FR" << ProgramLanguage::Choice::French;
        QTest::newRow("english") << "en" << ProgramLanguage::Choice::English;
        QTest::newRow("unknown reads as the system's") << "tlh" << ProgramLanguage::Choice::System;
        QTest::newRow("empty") << "" << ProgramLanguage::Choice::System;
    }
    void settingsValues()
    {
        QFETCH(QString, value);
        QFETCH(ProgramLanguage::Choice, choice);
        QCOMPARE(ProgramLanguage::fromSetting(value), choice);
        // The round trip: what is written for a choice must read back as that choice. "FR" reads
        // as French, and the value written for French must give French again, whatever its case.
        QCOMPARE(ProgramLanguage::fromSetting(ProgramLanguage::settingValue(choice)), choice);
    }

    void locales_data()
    {
        QTest::addColumn<ProgramLanguage::Choice>("choice");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("system keeps the system's") << ProgramLanguage::Choice::System << "fr_BE" << "fr_BE";
        // The system's locale is kept when its language is the chosen one, so dates and numbers
        // stay those of the user's country. Otherwise the language's main country is used: German
        // on fr_FR gives de_DE.
        QTest::newRow("German in Austria stays Austrian") << ProgramLanguage::Choice::German << "de_AT" << "de_AT";
        QTest::newRow("German chosen on a French system") << ProgramLanguage::Choice::German << "fr_FR" << "de_DE";
        QTest::newRow("French in Switzerland") << ProgramLanguage::Choice::French << "fr_CH" << "fr_CH";
        QTest::newRow("English on a German system") << ProgramLanguage::Choice::English << "de_DE" << "en_US";
    }
    void locales()
    {
        QFETCH(ProgramLanguage::Choice, choice);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        QCOMPARE(ProgramLanguage::localeFor(choice, QLocale(system)).name(), expected);
    }

    // The program's texts and the default locale follow what is installed;
    // a language without a file leaves English texts.
    void installs_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("file");
        QTest::newRow("German") << "de_DE" << true << "[Bild]" << "vardelo_de.qm";
        QTest::newRow("French") << "fr_FR" << true << "[image]" << "vardelo_fr.qm";
        QTest::newRow("English") << "en_GB" << true << "[picture]" << "vardelo_en.qm";
        // The text alone cannot tell this row from the English one, since "[picture]" is also the
        // source text. The false result and the file name show that English was fallen back on.
        QTest::newRow("Spanish: no file") << "es_ES" << false << "[picture]" << "vardelo_en.qm";
        QTest::newRow("the C locale") << "C" << false << "[picture]" << "vardelo_en.qm";
    }
    void installs()
    {
        QFETCH(QString, locale);
        QFETCH(bool, translated);
        QFETCH(QString, picture);
        QFETCH(QString, file);
        ProgramTranslator translator;
        QCOMPARE(translator.install(QLocale(locale), folders, {}), translated);
        // The locale stays the one asked for even when the texts fall back: es_ES keeps its own
        // name while the English file is loaded.
        QCOMPARE(QLocale().name(), locale);
        QCOMPARE(QCoreApplication::translate("MessagePictures", "[picture]"), picture);
        // English, chosen or fallen back on, has its file for the plural forms.
        QCOMPARE(QFileInfo(translator.programFile()).fileName(), file);
    }

    // The words the program puts into a message are in the mailing's
    // language, whatever the window speaks.
    void mailingLanguage_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("mailing");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("picture");
        // Program and mailing differ in the first three rows, so a text taken from the wrong one
        // fails the comparison.
        QTest::newRow("German mailing from an English program")
            << "en_US" << "de" << "Zum Abmelden besuchen Sie https://example.org/leave" << "[Bild: Logo]";
        // French sets a space before the colon. It is a no-break one, written as an escape because
        // it would look like a plain space here.
        QTest::newRow("French mailing from a German program")
            << "de_DE" << "fr" << "Pour vous désabonner, rendez-vous sur https://example.org/leave" << "[image\u00a0: Logo]";
        QTest::newRow("English mailing from a French program")
            << "fr_FR" << "en" << "To unsubscribe, visit https://example.org/leave" << "[picture: Logo]";
        QTest::newRow("no language: the program's")
            << "de_DE" << "" << "Zum Abmelden besuchen Sie https://example.org/leave" << "[Bild: Logo]";
    }
    void mailingLanguage()
    {
        QFETCH(QString, program);
        QFETCH(QString, mailing);
        QFETCH(QString, footer);
        QFETCH(QString, picture);
        ProgramTranslator translator;
        // Sets only the program's language. The mailing's is handed over separately, in
        // unsubscribe.language and as the argument of fromDocument().
        translator.install(QLocale(program), folders, {});

        Unsubscribe unsubscribe;
        unsubscribe.web = QStringLiteral("https://example.org/leave");
        unsubscribe.footer = true;
        unsubscribe.language = mailing;
        QCOMPARE(unsubscribe.footerLine(Recipient{QStringLiteral("ann@example.org"), {}, {}}), footer);

        // A picture of the message, as the editor holds it.
        QTextDocument document;
        const auto logo = MessagePictures::fromBytes(QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
        // QVERIFY leaves the test function on failure, so value() below is reached only with a
        // picture that was read.
        QVERIFY(logo.ok());
        MessagePictures::addTo(document, {logo.value()});
        QTextCursor cursor(&document);
        MessagePictures::insert(cursor, logo.value(), QStringLiteral("Logo"));
        // The document holds nothing but the picture, so its plain text is just the placeholder,
        // with the name given to insert() after the colon.
        QCOMPARE(MessagePlainText::fromDocument(document, mailing), picture);
    }

    // The mailing file keeps the language; one this program does not write
    // reads as the program's.
    void mailingFileKeepsLanguage_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("German") << "de" << "de";
        QTest::newRow("none") << "" << "";
        // An unknown language is not a read error: the file still opens, and the language comes
        // back empty, which stands for the program's own.
        QTest::newRow("Klingon") << "tlh" << "";
    }
    void mailingFileKeepsLanguage()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QTemporaryDir dir;
        Mailing mailing;
        mailing.subject = QStringLiteral("Chorprobe");
        mailing.text = QStringLiteral("Hallo");
        mailing.language = written;
        const QString path = dir.filePath(QStringLiteral("m.vardelo-mailing"));
        QVERIFY(MailingFile::write(path, mailing).ok());
        const auto back = MailingFile::read(path);
        QVERIFY(back.ok());
        QCOMPARE(back.value().language, read);
    }
};

// Not the guiless main: QTextDocument works with fonts, which need a GUI application object.
QTEST_MAIN(TestProgramLanguage)
#include "tst_programlanguage.moc"
