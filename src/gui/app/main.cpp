#include "gui/app/StartUp.h"
#include "core/app/ProgramLanguage.h"
#include "core/app/ProgramTranslator.h"
#include "core/app/SingleInstance.h"
#include "core/composing/MailingLanguage.h"
#include "core/settings/SettingsStore.h"
#include "gui/app/frmMain.h"

#include <QApplication>
#include <QLibraryInfo>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardelo"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Ties the windows to the menu entry (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vardelo.Vardelo"));
    // The language chosen in Options, or the system's; read once, before
    // the first window.
    ProgramTranslator translator;
    translator.install(ProgramLanguage::localeFor(ProgramLanguage::fromSetting(SettingsStore::language())),
                       ProgramLanguage::translationFolders(QCoreApplication::applicationDirPath()),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    MailingLanguage::setTranslationFolders(ProgramLanguage::translationFolders(QCoreApplication::applicationDirPath()));
    SingleInstance instance;
    const std::unique_ptr<frmMain> window = Main(instance);
    if (!window)
        return 0;
    return QApplication::exec();
}
