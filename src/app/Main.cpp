/*
 * Takes the instance lock before building a window, so a start that finds it held returns null.
 */
#include "Main.h"

#include "SingleInstance.h"
#include "frmMain.h"

#include <QApplication>

std::unique_ptr<frmMain> Main(SingleInstance& instance)
{
    if (!instance.tryAcquire())
        return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto window = std::make_unique<frmMain>();
    window->show();
    return window;
}
