/*
 * Stores do-not-mail entries in the do_not_mail table and reads them back, with a query for each
 * call. Rows are found by the key Recipient::addressKey() makes of an address, while the address
 * itself is stored merely trimmed, for showing. Reasons have two forms, a fixed English word for
 * the table and a translated one for the user, and reading a reason accepts both. Changes report a
 * Result.
 */
#include "core/recipients/DoNotMailList.h"

#include "core/common/AppDatabase.h"
#include "core/recipients/Recipient.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The order is relied on twice: entryOf() reads the values by index, and add() binds them in this
// order after the key.
constexpr const char* Columns = "email, reason, added, batch, message_id, source";

// The words stored for each reason, in the enum's order: English whatever
// the language shown, so that a later language reads them.
constexpr const char* StoredReasons[] = {"unsubscribed", "bounced", "complained", "added by hand"};

// The query must already stand on a row. A reason that is not recognised becomes ByHand rather
// than dropping the entry, and a NULL batch reads as 0.
DoNotMailList::Entry entryOf(const QSqlQuery& q)
{
    DoNotMailList::Entry entry;
    entry.email = q.value(0).toString();
    entry.reason = DoNotMailList::reasonFromText(q.value(1).toString()).value_or(DoNotMailList::Reason::ByHand);
    entry.added = QDateTime::fromMSecsSinceEpoch(q.value(2).toLongLong(), Qt::UTC);
    entry.batch = q.value(3).toLongLong();
    entry.messageId = q.value(4).toString();
    entry.source = q.value(5).toString();
    return entry;
}

// Takes the database's own error text from the query, so it has to be given the one that failed.
Failure failed(const QSqlQuery& q)
{
    return Failure{Failure::Kind::Unwritable,
                   QCoreApplication::translate("DoNotMailList", "The do-not-mail list could not be changed (%1).")
                       .arg(q.lastError().text())};
}

} // namespace

QString DoNotMailList::reasonText(Reason reason)
{
    switch (reason) {
    case Reason::Unsubscribed: return QCoreApplication::translate("DoNotMailList", "unsubscribed");
    case Reason::Bounced: return QCoreApplication::translate("DoNotMailList", "bounced");
    case Reason::Complained: return QCoreApplication::translate("DoNotMailList", "complained");
    case Reason::ByHand: return QCoreApplication::translate("DoNotMailList", "added by hand");
    }
    return {};
}

std::optional<DoNotMailList::Reason> DoNotMailList::reasonFromText(const QString& text)
{
    // The stored word matches in any case, the translated one only exactly. Accepting both lets a
    // CSV written with translated reasons be read back under the same language. A new reason needs
    // a stored word, a case in reasonText() and a higher limit here.
    for (int i = 0; i < 4; ++i) {
        const auto reason = static_cast<Reason>(i);
        if (text.compare(QLatin1String(StoredReasons[i]), Qt::CaseInsensitive) == 0 || text == reasonText(reason))
            return reason;
    }
    return std::nullopt;
}

QString DoNotMailList::describe(const Entry& entry)
{
    // The day is taken after changing to local time: 23:30 UTC on 3 May shows as 4 May two hours
    // east. Passing both texts to one arg() keeps a % in the first from being filled by the
    // second.
    return QCoreApplication::translate("DoNotMailList", "%1 on %2")
        .arg(reasonText(entry.reason), QLocale().toString(entry.added.toLocalTime().date(), QStringLiteral("d MMM yyyy")));
}

DoNotMailList::DoNotMailList(AppDatabase& database)
    : m_database(database)
{
}

Result<> DoNotMailList::add(const Entry& entry)
{
    const QString key = Recipient::addressKey(entry.email);
    if (key.isEmpty())
        return Failure{Failure::Kind::Other, QCoreApplication::translate("DoNotMailList", "An empty address cannot be listed.")};
    QSqlQuery q(m_database.connection());
    // OR REPLACE swaps a row with the same unique key for the new one whole, so the earlier
    // reason, date and source are not merged in. Seven placeholders stand for the key and the six
    // columns.
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO do_not_mail(address_key, %1) VALUES(?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(Columns)));
    q.addBindValue(key);
    q.addBindValue(entry.email.trimmed());
    q.addBindValue(QLatin1String(StoredReasons[static_cast<int>(entry.reason)]));
    q.addBindValue((entry.added.isValid() ? entry.added : QDateTime::currentDateTimeUtc()).toMSecsSinceEpoch());
    // Batch 0 means none and is stored as NULL.
    q.addBindValue(entry.batch ? QVariant(static_cast<qlonglong>(entry.batch)) : QVariant());
    q.addBindValue(entry.messageId);
    q.addBindValue(entry.source);
    if (!q.exec())
        return failed(q);
    return {};
}

// Removing an address that is not listed also succeeds, as deleting no rows is no error.
Result<> DoNotMailList::remove(const QString& email)
{
    QSqlQuery q(m_database.connection());
    q.prepare(QStringLiteral("DELETE FROM do_not_mail WHERE address_key = ?"));
    q.addBindValue(Recipient::addressKey(email));
    if (!q.exec())
        return failed(q);
    return {};
}

std::optional<DoNotMailList::Entry> DoNotMailList::find(const QString& email) const
{
    QSqlQuery q(m_database.connection());
    q.prepare(QStringLiteral("SELECT %1 FROM do_not_mail WHERE address_key = ?").arg(QLatin1String(Columns)));
    q.addBindValue(Recipient::addressKey(email));
    if (!q.exec() || !q.next())
        return std::nullopt;
    return entryOf(q);
}

QList<DoNotMailList::Entry> DoNotMailList::entries() const
{
    QList<Entry> out;
    QSqlQuery q(m_database.connection());
    q.setForwardOnly(true);
    // Newest first; the key settles equal times, so the order stays the same from call to call.
    if (!q.exec(QStringLiteral("SELECT %1 FROM do_not_mail ORDER BY added DESC, address_key").arg(QLatin1String(Columns))))
        return out;
    while (q.next())
        out.append(entryOf(q));
    return out;
}

QHash<QString, DoNotMailList::Entry> DoNotMailList::byKey() const
{
    QHash<QString, Entry> out;
    for (Entry& entry : entries()) {
        // The key is made before the entry is moved from. Lookups in the result must use
        // Recipient::addressKey() too, not the address as typed.
        const QString key = Recipient::addressKey(entry.email);
        out.insert(key, std::move(entry));
    }
    return out;
}
