#include "HeaderList.h"

void HeaderList::ClearHeaders()
{
    m_headers.clear();
}

void HeaderList::AddHeader(const QString& name, const QString& value)
{
    m_headers.append(Header{name, value});
}

QString HeaderList::value(const QString& name) const
{
    for (const Header& header : m_headers) {
        if (header.name.size() == name.size() && header.name.compare(name, Qt::CaseInsensitive) == 0)
            return header.value;
    }
    return QString();
}

bool HeaderList::contains(const QString& name) const
{
    for (const Header& header : m_headers) {
        if (header.name.size() == name.size() && header.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
