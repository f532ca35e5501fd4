#include "gui/common/DesignPlacements.h"

#include "gui/common/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace {

// What a screen reader says for a control: its caption or label without the
// access-key marker and the trailing colon.
QString spokenName(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace

void DesignPlacements::place(QWidget* widget, QWidget* reference, QRect twips, int follow)
{
    m_placements.push_back(Placement{widget, reference, twips, follow});
}

void DesignPlacements::apply(int extraWidth, int extraHeight) const
{
    for (const Placement& placement : m_placements) {
        if (!placement.widget || !placement.reference)
            continue;
        QRect pixels = Twips::rect(placement.twips.x(), placement.twips.y(), placement.twips.width(),
                                   placement.twips.height());
        if (placement.follow & MovesRight)
            pixels.translate(extraWidth, 0);
        if (placement.follow & MovesDown)
            pixels.translate(0, extraHeight);
        if (placement.follow & Widens)
            pixels.setWidth(pixels.width() + extraWidth);
        if (placement.follow & Deepens)
            pixels.setHeight(pixels.height() + extraHeight);
        QWidget* parent = placement.widget->parentWidget();
        // Designs measure page contents from the page control's corner.
        if (parent && parent != placement.reference)
            pixels.translate(-parent->mapTo(placement.reference, QPoint(0, 0)));
        placement.widget->setGeometry(pixels);
    }
}

QPushButton* DesignPlacements::button(QWidget* parent, const char* name, const QString& caption, QWidget* reference,
                                      QRect twips, int follow)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(spokenName(caption));
    button->setAutoDefault(false);
    button->setDefault(false);
    place(button, reference, twips, follow);
    return button;
}

QLabel* DesignPlacements::label(QWidget* parent, const QString& caption, QWidget* buddy, QWidget* reference, QRect twips)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(spokenName(caption));
    place(label, reference, twips);
    return label;
}

QLineEdit* DesignPlacements::field(QWidget* parent, const char* name, QWidget* reference, QRect twips, int follow)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Plain single-line fields: no length limit, no filtering.
    field->setMaxLength(std::numeric_limits<int>::max());
    place(field, reference, twips, follow);
    return field;
}
