#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class QMenu;

// Access keys for texts that are made as the program runs (a box's own
// buttons, menus of fields, files or batches): each text without one gets
// one on its first letter that no other text of the set has.
class AccessKeys
{
public:
    // The key a text marks with a lone '&' ("&&" shows an ampersand), in
    // lower case; a null character when it marks none.
    static QChar keyOf(const QString& text);
    static QStringList given(const QStringList& texts);
    // The same for the entries of a menu as it stands.
    static void giveTo(QMenu* menu);
};
