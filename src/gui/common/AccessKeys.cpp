#include "gui/common/AccessKeys.h"

#include <QAction>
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
