#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// The program's help file: Markdown text, one topic per level-1 heading
// ("# Title"). A line "Keywords: a, b, c" right under a heading gives the
// topic's index entries. A link to another topic names it by its title:
// [Sending a batch](<#Sending a batch>). Maintainers edit it as plain text.
class HelpFile
{
public:
    struct Topic
    {
        QString title;
        QStringList keywords;
        QString markdown; // the topic's text, its heading included
    };

    // Fails Missing or Unreadable, with the reason, when the file cannot be read.
    Result<> load(const QString& path);
    void parse(const QString& text);

    const QList<Topic>& topics() const { return m_topics; }
    // Index entries, sorted without regard to case, each with its topic.
    QList<QPair<QString, int>> index() const;
    // Topics holding every word of the query, in file order.
    QList<int> search(const QString& query) const;

private:
    QList<Topic> m_topics;
};
