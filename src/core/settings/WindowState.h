#pragma once

#include <QRect>
#include <QString>

// Where a window stood when it was last closed: its normal (not maximised)
// place and size, and whether it was maximised. Kept in the settings file's
// Windows section under the window's name ("Main Window Left", ...).
// Dialogs keep their size only.
struct WindowState
{
    QRect normal;           // empty: nothing kept
    bool maximized = false;

    bool operator==(const WindowState&) const = default;

    // Absent or unreadable values read as nothing kept.
    static WindowState load(const QString& name);
    void save(const QString& name) const;

    // A dialog's size; an invalid size when none is kept.
    static QSize loadSize(const QString& name);
    static void saveSize(const QString& name, QSize size);
};
