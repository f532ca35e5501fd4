/*
 * Splits the help text into topics and answers index and search queries from them. Both give
 * topics as positions in m_topics, which hold only until the next load or parse.
 */
#include "gui/app/HelpFile.h"

#include "core/common/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

Result<> HelpFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Topics of a file loaded earlier must not outlive a failed load.
        m_topics.clear();
        return Failure{file.exists() ? Failure::Kind::Unreadable : Failure::Kind::Missing, file.errorString()};
    }
    parse(TextDecoding::decode(file.readAll()));
    return {};
}

void HelpFile::parse(const QString& text)
{
    m_topics.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only a single "#" and a space start a topic; "## Details" stays in the text of the
        // current one.
        if (line.startsWith(QLatin1String("# "))) {
            m_topics.append(Topic{line.mid(2).trimmed(), {}, line + QLatin1Char('\n')});
            continue;
        }
        if (m_topics.isEmpty())
            continue; // text before the first topic is the file's own comment
        Topic& topic = m_topics.last();
        // The heading already counts one line break, so keywords are taken from the first or
        // second line under it. With a blank line between, the count is 2 and they are taken;
        // after two stored lines it is 3 and the line stays text.
        if (line.startsWith(QLatin1String("Keywords:")) && topic.markdown.count(QLatin1Char('\n')) <= 2) {
            for (const QString& keyword : line.mid(9).split(QLatin1Char(','), Qt::SkipEmptyParts))
                topic.keywords << keyword.trimmed();
            continue;
        }
        topic.markdown += line + QLatin1Char('\n');
    }
}

QList<QPair<QString, int>> HelpFile::index() const
{
    QList<QPair<QString, int>> entries;
    for (int i = 0; i < m_topics.size(); ++i) {
        entries.append({m_topics[i].title, i});
        for (const QString& keyword : m_topics[i].keywords)
            entries.append({keyword, i});
    }
    // Stable, so that equal entries keep the order of their topics in the file.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QList<int> HelpFile::search(const QString& query) const
{
    const QStringList words = query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<int> found;
    // all_of is true for no words, so a blank query would otherwise find every topic.
    if (words.isEmpty())
        return found;
    for (int i = 0; i < m_topics.size(); ++i) {
        // parse took the keywords out of the markdown, so they are added back here. Words match
        // inside others: "send" finds "Sending".
        const QString haystack = m_topics[i].markdown + QLatin1Char(' ') + m_topics[i].keywords.join(QLatin1Char(' '));
        if (std::all_of(words.begin(), words.end(),
                        [&](const QString& w) { return haystack.contains(w, Qt::CaseInsensitive); }))
            found.append(i);
    }
    return found;
}
