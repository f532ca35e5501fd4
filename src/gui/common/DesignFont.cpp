/*
 * Builds the design fonts and, before the first one, registers the families Qt tries when the
 * named one is missing.
 */
#include "gui/common/DesignFont.h"

#include <QStringList>

void DesignFont::registerSubstitutes()
{
    // The initializer of a local static runs once per process, so later font requests skip the
    // registration.
    static const bool registered = [] {
        const QStringList substitutes{QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), substitutes);
        QFont::insertSubstitutions(QStringLiteral("Arial"), substitutes);
        return true;
    }();
    Q_UNUSED(registered);
}

QFont DesignFont::windowFont()
{
    registerSubstitutes();
    QFont font(QStringLiteral("MS Sans Serif"));
    // Guides Qt's choice when neither the family nor a substitute is installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.0);
    return font;
}

QFont DesignFont::arial(qreal pointSize)
{
    registerSubstitutes();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}
