#pragma once

#include <cstdint>

class QKeyEvent;

// The key dispatcher works on virtual key codes (Insert 45, Delete 46,
// F1 112). This is the one place where Qt's key codes are mapped onto them.
class VirtualKey
{
public:
    static constexpr std::int16_t None = 0;
    static constexpr std::int16_t Insert = 45;
    static constexpr std::int16_t Delete = 46;
    static constexpr std::int16_t F1 = 112;

    // The virtual key code of a Qt key (Qt::Key), or None.
    static std::int16_t fromQtKey(int qtKey);
    static std::int16_t fromEvent(const QKeyEvent& event);
};
