#pragma once

#include <QRect>
#include <QSize>

// Window designs are measured in twips (1/1440 inch). The conversion uses the
// primary screen's logical DPI: 15 twips per pixel at 96 DPI.
class Twips
{
public:
    static constexpr int PerInch = 1440;

    static int toPixels(int twips);
    static int toPixels(int twips, qreal dpi);
    static QRect rect(int left, int top, int width, int height);
    static QSize size(int width, int height);
    static qreal logicalDpi();
};
