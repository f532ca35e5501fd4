/*
 * Converts twips to whole pixels, rounding to the nearest: at 96 DPI, 100 twips come to 6.67 and
 * give 7. Without a primary screen it reckons with 96 DPI.
 */
#include "gui/common/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

qreal Twips::logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

int Twips::toPixels(int twips, qreal dpi)
{
    return static_cast<int>(std::lround(twips * dpi / PerInch));
}

int Twips::toPixels(int twips)
{
    return toPixels(twips, logicalDpi());
}

QRect Twips::rect(int left, int top, int width, int height)
{
    // Each value is rounded on its own: at 96 DPI, left 8 and width 8 give 1 and 1, while 16 twips
    // give 1.
    const qreal dpi = logicalDpi();
    return QRect(toPixels(left, dpi), toPixels(top, dpi), toPixels(width, dpi), toPixels(height, dpi));
}

QSize Twips::size(int width, int height)
{
    const qreal dpi = logicalDpi();
    return QSize(toPixels(width, dpi), toPixels(height, dpi));
}
