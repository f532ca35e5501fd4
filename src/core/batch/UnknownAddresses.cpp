/*
 * Collects, while a batch runs, the refusals that say an address does not exist, and afterwards
 * words them as a question or as do-not-mail entries. note() filters each refusal by its codes and
 * by the addresses already seen; question() and entries() both read the same list, in the order
 * the refusals came.
 */
#include "core/batch/UnknownAddresses.h"

#include "core/recipients/Recipient.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

bool UnknownAddresses::meansNoSuchAddress(int replyCode, const QString& enhancedCode)
{
    // A permanent refusal only; 4xx may mean a full mailbox or a greylist.
    if (replyCode / 100 != 5)
        return false;
    // The enhanced code must match in full: 550 with "5.1.1" counts, while 550 with "5.7.1" or
    // with no enhanced code does not.
    const QString code = enhancedCode.trimmed();
    return code == QLatin1String("5.1.1") || code == QLatin1String("5.1.2") || code == QLatin1String("5.1.10");
}

void UnknownAddresses::note(const QString& email, int replyCode, const QString& enhancedCode, const QString& reply,
                            std::int64_t batch, const QString& messageId)
{
    if (!meansNoSuchAddress(replyCode, enhancedCode))
        return;
    // Duplicates are judged by the key, not by the text as written. The first refusal of an
    // address wins, and its reply is the one shown and stored; an address without a key is
    // dropped.
    const QString key = Recipient::addressKey(email);
    if (key.isEmpty() || m_keys.contains(key))
        return;
    m_keys.insert(key);
    m_found.append({email.trimmed(), reply.trimmed(), batch, messageId});
}

void UnknownAddresses::clear()
{
    m_found.clear();
    m_keys.clear();
}

QString UnknownAddresses::question() const
{
    // A long list of them is cut: the rest are counted.
    constexpr qsizetype kShown = 10;
    const QLocale locale;
    // %Ln is filled by translate() itself with the count, which also picks the plural form.
    QString text = QCoreApplication::translate("UnknownAddresses",
                                               "%Ln address(es) do(es) not exist. Add it/them to the do-not-mail list?",
                                               nullptr, int(m_found.size()));
    QStringList lines;
    // Both texts go into one arg() call, so a "%2" inside an address is not taken for a
    // placeholder. With 12 found, ten lines are shown and then "and 2 more".
    for (qsizetype i = 0; i < std::min(kShown, m_found.size()); ++i)
        lines << QCoreApplication::translate("UnknownAddresses", "%1: %2").arg(m_found[i].email, m_found[i].reply);
    if (m_found.size() > kShown)
        lines << QCoreApplication::translate("UnknownAddresses", "and %1 more").arg(locale.toString(m_found.size() - kShown));
    text += QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
    text += QStringLiteral("\n\n")
            + QCoreApplication::translate("UnknownAddresses", "The server said so in its reply. Listed, they are passed over by "
                                                              "every later mailing; not listed, the next mailing tries them again.");
    return text;
}

QList<DoNotMailList::Entry> UnknownAddresses::entries(const QDateTime& when) const
{
    QList<DoNotMailList::Entry> out;
    out.reserve(m_found.size());
    for (const Found& found : m_found)
        out.append({found.email, DoNotMailList::Reason::Bounced, when, found.batch, found.messageId, found.reply});
    return out;
}
