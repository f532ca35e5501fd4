#include "gui/common/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>
#include <QMenu>

QChar AccessKeys::keyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

QStringList AccessKeys::given(const QStringList& texts)
{
    QList<QChar> taken;
    for (const QString& text : texts) {
        if (const QChar key = keyOf(text); !key.isNull())
            taken << key;
    }
    QStringList shown;
    for (const QString& text : texts) {
        QString marked = text;
        if (!text.isEmpty() && keyOf(text).isNull()) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text[i].toLower();
                if (c.isLetterOrNumber() && !taken.contains(c) && (i == 0 || text[i - 1] != u'&')) {
                    marked.insert(i, u'&');
                    taken << c;
                    break;
                }
            }
        }
        shown << marked;
    }
    return shown;
}

void AccessKeys::giveTo(QMenu* menu)
{
    QList<QAction*> entries;
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        entries << action;
        texts << action->text();
    }
    const QStringList shown = given(texts);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (shown[i] != texts[i])
            entries[i]->setText(shown[i]);
    }
}

void AccessKeys::giveToButtons(QWidget* window)
{
    QStringList taken;
    QList<QAbstractButton*> buttons;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            auto* tool = qobject_cast<QToolButton*>(button);
            if (tool && tool->focusPolicy() == Qt::NoFocus)
                continue;
            if (!button->text().isEmpty() && keyOf(button->text()).isNull())
                buttons << button;
            else
                taken << button->text();
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
            taken << label->text();
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            taken << frame->title();
        } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < bar->count(); ++i)
                taken << bar->tabText(i);
        }
    }
    // Only the keys the others have count; a text without one is not given one here.
    taken.removeIf([](const QString& text) { return keyOf(text).isNull(); });
    QStringList texts = taken;
    for (QAbstractButton* button : buttons)
        texts << button->text();
    const QStringList shown = given(texts);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(shown[taken.size() + i]);
}
