#pragma once

#include "core/recipients/DoNotMailList.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

// The addresses a batch's server refused because they do not exist
// (550 5.1.1 no such user, 5.1.2 no such domain, 5.1.10 a domain that takes
// no mail). Nothing is listed while the batch runs; after it the user is
// offered to put them on the do-not-mail list, with the server's reply as
// the reason. A temporary or a policy refusal is never among them: the
// next mailing tries those again.
class UnknownAddresses
{
public:
    struct Found
    {
        QString email;
        QString reply; // the server's whole reply
        std::int64_t batch = 0;
        QString messageId;
    };

    // Whether a refusal says the address does not exist.
    static bool meansNoSuchAddress(int replyCode, const QString& enhancedCode);

    // One refusal of the batch: kept when it means the address does not
    // exist, once per address.
    void note(const QString& email, int replyCode, const QString& enhancedCode, const QString& reply, std::int64_t batch = 0,
              const QString& messageId = {});
    void clear();
    bool isEmpty() const { return m_found.isEmpty(); }
    const QList<Found>& found() const { return m_found; }

    // "2 addresses do not exist. Add them to the do-not-mail list?" with
    // each address and its reply under it.
    QString question() const;
    // The do-not-mail list's entries for them, added at `when`.
    QList<DoNotMailList::Entry> entries(const QDateTime& when) const;

private:
    QList<Found> m_found;
    QSet<QString> m_keys;
};
