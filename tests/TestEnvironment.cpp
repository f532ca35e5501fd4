#include "TestEnvironment.h"

#include "core/composing/MailingLanguage.h"
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"
#include "core/mailing/MailingFile.h"
#include "core/mailing/MailingKeeper.h"
#include "core/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

struct IsolatedHome
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vardelo-test-XXXXXX")};

    IsolatedHome()
    {
        const QString base = dir.path();
        const auto make = [&](const char* variable, const char* sub) {
            const QString path = base + QLatin1Char('/') + QLatin1String(sub);
            QDir().mkpath(path);
            qputenv(variable, QFile::encodeName(path));
        };
        make("HOME", "home");
        make("XDG_CONFIG_HOME", "home/.config");
        make("XDG_DATA_HOME", "home/.local/share");
        make("XDG_CACHE_HOME", "home/.cache");
        make("XDG_RUNTIME_DIR", "runtime");
        // The XDG rules want the runtime folder open to its owner only.
        QFile::setPermissions(base + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

IsolatedHome& home()
{
    // Built on the first call, so a static initializer in another file that calls root() also
    // finds the folder ready.
    static IsolatedHome instance;
    return instance;
}

// Before main(): QApplication and QSettings read these variables once.
const bool prepared = (home(), true);

// The program's English plural forms ("1 recipient", "2 recipients"), as
// the program loads them at start; the locale stays the system's.
void installEnglish()
{
    static QTranslator english;
    if (english.load(QStringLiteral("vardelo_en"), QStringLiteral(VARDELO_TRANSLATIONS_DIR)))
        QCoreApplication::installTranslator(&english);
    // A mailing's own language, found where the build makes the files.
    MailingLanguage::setTranslationFolders({QStringLiteral(VARDELO_TRANSLATIONS_DIR)});
}
Q_COREAPP_STARTUP_FUNCTION(installEnglish)

} // namespace

QString TestEnvironment::root()
{
    return home().dir.path();
}

void TestEnvironment::clearSettings()
{
    QFile::remove(SettingsStore::fileName());
}

void TestEnvironment::skipSenderCheck()
{
    SettingsStore::setOffersSenderCheck(false);
}

void TestEnvironment::forgetBatches()
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(DeliveryJournal::defaultPath() + QLatin1String(suffix));
    // The do-not-mail list's own copy would bring the list back into the new database.
    QFile::remove(DoNotMailList::filePath(DeliveryJournal::defaultPath()));
    QFile::remove(MailingFile::keptPath());
    QFile::remove(MailingKeeper::copyPath(MailingFile::keptPath()));
}
