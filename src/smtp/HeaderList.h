#pragma once

#include <QList>
#include <QString>

// The header collection of one message: name/value pairs in the order added.
class HeaderList
{
public:
    struct Header
    {
        QString name;
        QString value;
        bool operator==(const Header&) const = default;
    };

    void ClearHeaders();
    void AddHeader(const QString& name, const QString& value);

    const QList<Header>& entries() const { return m_headers; }
    qsizetype count() const { return m_headers.size(); }
    // The value of the first entry with this name (names compare without case).
    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    // Field names compare without regard to case; most differ in length,
    // which is looked at first.
    template<typename Other>
    static bool sameName(QStringView name, Other other)
    {
        return name.size() == other.size() && name.compare(other, Qt::CaseInsensitive) == 0;
    }

private:
    const Header* find(const QString& name) const;

    QList<Header> m_headers;
};
