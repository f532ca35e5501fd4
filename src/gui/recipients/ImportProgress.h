#pragma once

#include "core/recipients/ImportControl.h"

#include <QString>

#include <functional>

class QWidget;

// Runs an import's reading on a worker thread while the window keeps
// painting. One that takes longer than a moment shows a progress box with
// Cancel; the caller changes the list only after a run that was not
// cancelled, so Cancel leaves the list as it was.
class ImportProgress
{
public:
    using Job = std::function<void(ImportControl& control)>;

    // True when the job ran to its end; false when the user cancelled.
    static bool run(QWidget* parent, const QString& label, const Job& job);
    // How long before the box shows (1 second); tests shorten it.
    static void setShowDelay(int milliseconds);
};
