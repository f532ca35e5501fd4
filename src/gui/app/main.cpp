/*
 * Starts the Qt application, lets Main build the window around the instance object, and runs the
 * event loop if a window came back.
 */
#include "gui/app/StartUp.h"
#include "core/app/SingleInstance.h"
#include "gui/app/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardelo"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Ties the windows to the menu entry (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vardelo.Vardelo"));
    SingleInstance instance;
    // Declared last and so destroyed first, while instance and application still exist.
    const std::unique_ptr<frmMain> window = Main(instance);
    if (!window)
        return 0;
    return QApplication::exec();
}
