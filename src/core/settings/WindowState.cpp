/*
 * Keeps the places of windows and the sizes of dialogs in the settings file, one text for each
 * number, under keys made of the window's name and a word such as "Left". Places and sizes are
 * checked on reading, and a set with a missing, unreadable or implausible number counts as nothing
 * kept. Windows and dialogs share the Width and Height keys, so each needs a name of its own.
 */
#include "core/settings/WindowState.h"

#include "core/settings/SettingKeys.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsStore.h"

#include <cstdlib>
#include <optional>

namespace {

const QString section = QString::fromLatin1(SettingKeys::Windows);

std::optional<int> number(const QString& name, const char* what)
{
    bool ok = false;
    // The default is an empty text, on which toInt() fails, so a missing number and a damaged one
    // end the same way. A kept "0" is still a number, as a window at the screen's edge needs.
    const int value = SettingsStore::read(section, name + QLatin1Char(' ') + QLatin1String(what), QString()).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

void writeNumber(const QString& name, const char* what, int value)
{
    SettingsStore::write(section, name + QLatin1Char(' ') + QLatin1String(what), QString::number(value));
}

// No screen is this large; a larger value is a damaged file.
constexpr int largest = 100000;

bool plausibleSize(int width, int height)
{
    return width > 0 && height > 0 && width <= largest && height <= largest;
}

} // namespace

WindowState WindowState::load(const QString& name)
{
    WindowState state;
    const auto left = number(name, "Left");
    const auto top = number(name, "Top");
    const auto width = number(name, "Width");
    const auto height = number(name, "Height");
    // All four numbers count or none does. Left and top may be negative, as on a screen to the
    // left of the main one, so their distance from 0 is checked.
    if (left && top && width && height && plausibleSize(*width, *height) && std::abs(*left) <= largest &&
        std::abs(*top) <= largest)
        state.normal = QRect(*left, *top, *width, *height);
    // Read apart from the place, so it can be true while normal is empty.
    state.maximized = Settings::isYes(SettingsStore::read(section, name + QStringLiteral(" Maximized"), QString()));
    return state;
}

void WindowState::save(const QString& name) const
{
    // An empty rectangle leaves the last kept place in the file; the maximised flag is written
    // either way.
    if (!normal.isEmpty()) {
        writeNumber(name, "Left", normal.x());
        writeNumber(name, "Top", normal.y());
        writeNumber(name, "Width", normal.width());
        writeNumber(name, "Height", normal.height());
    }
    SettingsStore::write(section, name + QStringLiteral(" Maximized"), Settings::yesNo(maximized));
}

QSize WindowState::loadSize(const QString& name)
{
    const auto width = number(name, "Width");
    const auto height = number(name, "Height");
    if (width && height && plausibleSize(*width, *height))
        return QSize(*width, *height);
    return QSize();
}

void WindowState::saveSize(const QString& name, QSize size)
{
    // isValid() accepts a side of 0, isEmpty() does not: 0 by 300 is not kept.
    if (!size.isValid() || size.isEmpty())
        return;
    writeNumber(name, "Width", size.width());
    writeNumber(name, "Height", size.height());
}
