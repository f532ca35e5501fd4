#pragma once

#include <QFont>

// The windows were laid out for "MS Sans Serif" at 8 points; controls keep
// their designed sizes, so texts must fit them. Where that font is missing,
// a sans-serif of the same widths stands in (Liberation Sans, then Nimbus
// Sans), with the platform's sans-serif as the last resort.
class DesignFont
{
public:
    static QFont windowFont();
    // "Arial" at the given size, with the same substitutes.
    static QFont arial(qreal pointSize);

private:
    static void registerSubstitutes();
};
