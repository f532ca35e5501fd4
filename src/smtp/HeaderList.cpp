/*
 * Keeps the entries in a plain list, repeated names included, and searches it from the front.
 */
#include "smtp/HeaderList.h"

void HeaderList::ClearHeaders()
{
    m_headers.clear();
}

void HeaderList::AddHeader(const QString& name, const QString& value)
{
    m_headers.append(Header{name, value});
}

// The pointer leads into m_headers, so it must not be kept across AddHeader or ClearHeaders.
const HeaderList::Header* HeaderList::find(const QString& name) const
{
    for (const Header& header : m_headers) {
        if (sameName(header.name, QStringView(name)))
            return &header;
    }
    return nullptr;
}

QString HeaderList::value(const QString& name) const
{
    const Header* header = find(name);
    // A missing header and an empty one look alike here; contains tells them apart.
    return header ? header->value : QString();
}

bool HeaderList::contains(const QString& name) const
{
    return find(name) != nullptr;
}
