/*
 * Stores and looks up, per mailbox key, how far reading got, in the mailbox_reads table.
 * MailboxCheck asks for the position before a read and saves the new one once the findings are
 * dealt with.
 */
#include "core/mailbox/MailboxReadState.h"

#include "core/common/AppDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

MailboxReadState::MailboxReadState(AppDatabase& database)
    : m_database(database)
{
}

MailboxReadState::Position MailboxReadState::position(const QString& mailbox) const
{
    QSqlQuery q(m_database.connection());
    q.prepare(QStringLiteral("SELECT uid_validity, last_uid FROM mailbox_reads WHERE mailbox=?"));
    q.addBindValue(mailbox);
    // A failed query and a missing row look the same to the caller: zeros, as for a mailbox never
    // read.
    if (!q.exec() || !q.next())
        return {};
    return {static_cast<quint32>(q.value(0).toLongLong()), static_cast<quint32>(q.value(1).toLongLong())};
}

Result<> MailboxReadState::save(const QString& mailbox, const Position& position)
{
    QSqlQuery q(m_database.connection());
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO mailbox_reads(mailbox, uid_validity, last_uid, read_at) VALUES(?, ?, ?, ?)"));
    q.addBindValue(mailbox);
    // Both numbers are unsigned 32-bit and can exceed a signed int, so they travel as 64-bit
    // values both ways.
    q.addBindValue(static_cast<qlonglong>(position.uidValidity));
    q.addBindValue(static_cast<qlonglong>(position.lastUid));
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!q.exec())
        return Failure{Failure::Kind::Unwritable,
                       QCoreApplication::translate("MailboxReadState", "How far the mailbox was read could not be kept (%1).")
                           .arg(q.lastError().text())};
    return {};
}
