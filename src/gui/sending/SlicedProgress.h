#pragma once

#include <QString>

#include <functional>

class QWidget;

// Runs work a slice at a time from the window's own event loop, for work
// that must stay on the window's thread (the journal's connection lives
// there): the window keeps answering, and work that lasts longer than a
// moment shows a progress box whose Cancel stops it before the next slice.
// Meanwhile the user's clicks and keys go to that box alone.
class SlicedProgress
{
public:
    // slice: a little of the work; false when there is no more.
    // progress: how far, from 0 to 1000.
    // True when the work ran to its end; false when the user cancelled.
    // Without cancellable, the box has no Cancel and the work always ends.
    static bool run(QWidget* parent, const QString& label, const std::function<bool()>& slice,
                    const std::function<int()>& progress, bool cancellable = true);
    // How long before the box shows (half a second); tests shorten it.
    static void setShowDelay(int milliseconds);
};
