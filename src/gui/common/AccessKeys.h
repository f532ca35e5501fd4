#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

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
    // The same for the buttons of a window that have none (a button box's
    // OK and Cancel, on desktops that give them none), avoiding the keys
    // its controls already have. Tool buttons of a tool row, which the
    // focus never reaches, are left to their shortcuts.
    static void giveToButtons(QWidget* window);
};
