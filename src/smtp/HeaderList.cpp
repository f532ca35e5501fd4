#include "HeaderList.h"

void HeaderList::ClearHeaders()
{
    m_headers.clear();
}

void HeaderList::AddHeader(const QString& name, const QString& value)
{
    m_headers.append(Header{name, value});
}

const HeaderList::Header* HeaderList::find(const QString& name) const
{
    // Names differing in length never match, whatever their case.
    for (const Header& header : m_headers) {
        if (header.name.size() == name.size() && header.name.compare(name, Qt::CaseInsensitive) == 0)
            return &header;
    }
    return nullptr;
}

QString HeaderList::value(const QString& name) const
{
    const Header* header = find(name);
    return header ? header->value : QString();
}

bool HeaderList::contains(const QString& name) const
{
    return find(name) != nullptr;
}
