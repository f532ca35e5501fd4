#pragma once

#include "TestEnvironment.h"
#include "core/journal/DeliveryJournal.h"

#include <QFile>

#include "gui/app/frmMain.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "ScriptedTransfer.h"

#include <QtTest>

#include <memory>

// The real main window, shown offscreen, with a scripted transfer component,
// message boxes recorded instead of shown, and the process end counted
// instead of carried out.
struct MainWindowFixture
{
    // fresh: without the journal of earlier batches, as a new user.
    explicit MainWindowFixture(bool fresh = true)
        : transfer(new ScriptedTransfer)
        , window((fresh ? forgetBatches() : void(), TestEnvironment::skipSenderCheck(), std::make_unique<frmMain>(transfer)))
    {
        window->setProcessEnder([this] { ++processEnds; });
        MessageBox::setObserver([this](const MessageBox::Shown& box) { boxes.append(box); });
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the main window was not exposed");
    }
    // Each window starts as a new user's: no journal of earlier batches.
    static void forgetBatches() { TestEnvironment::forgetBatches(); }
    ~MainWindowFixture()
    {
        MessageBox::setObserver({});
        CommonDialog::setScript({});
    }

    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    ScriptedTransfer* transfer;
    std::unique_ptr<frmMain> window;
    QList<MessageBox::Shown> boxes;
    int processEnds = 0;
};
