#include "gui/app/StartUp.h"

#include "core/app/PrivateFiles.h"
#include "core/app/SignalRelay.h"
#include "core/app/SingleInstance.h"
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"
#include "core/settings/SettingsStore.h"
#include "gui/app/frmMain.h"


#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>

std::unique_ptr<frmMain> Main(SingleInstance& instance)
{
    if (!instance.tryAcquire()) {
        // Bring the running window to the front, then end.
        instance.activateRunning();
        return nullptr;
    }
    // Passwords live in this process's memory: no core file may keep them.
    ::prctl(PR_SET_DUMPABLE, 0);
    // Past a file-size limit (ulimit -f) a write fails with EFBIG, which
    // every writer reports, instead of the signal ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Other people's addresses and names: for the user's eyes only.
    PrivateFiles::restrictNewFiles();
    const QString journal = DeliveryJournal::defaultPath();
    PrivateFiles::tighten({QFileInfo(SettingsStore::fileName()).absolutePath(), SettingsStore::fileName(),
                           QFileInfo(journal).absolutePath(), journal, journal + QStringLiteral("-wal"),
                           journal + QStringLiteral("-shm"), DoNotMailList::filePath(journal)});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto window = std::make_unique<frmMain>();
    frmMain* shown = window.get();
    QObject::connect(&instance, &SingleInstance::activationRequested, shown, [shown] {
        shown->setWindowState((shown->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    // Logging off and shutting down end the program the way Exit does,
    // with the options saved.
    auto* relay = new SignalRelay({SIGTERM, SIGHUP, SIGINT}, shown);
    QObject::connect(relay, &SignalRelay::received, shown, [shown] { shown->OnExit(); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, shown, [shown](QSessionManager&) { shown->OnExit(); });
    window->show();
    // A batch kept for later: waited for, or asked about when its time passed.
    // Once the event loop runs, after the start's own questions.
    QTimer::singleShot(0, shown, [shown] { shown->takeUpSchedule(); });
    return window;
}
