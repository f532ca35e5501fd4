#include "core/recipients/RecipientStore.h"

#include "core/common/AppDatabase.h"

#include "core/recipients/RecipientListModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace {

// "VRL1", the row count, then each text as its length in UTF-16 units and
// the units, little-endian.
constexpr char Magic[4] = {'V', 'R', 'L', '1'};

void put32(QByteArray& out, quint32 value)
{
    const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                           char((value >> 24) & 0xFF)};
    out.append(bytes, 4);
}

quint32 get32(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

void putText(QByteArray& out, QStringView text)
{
    put32(out, static_cast<quint32>(text.size()));
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    } else {
        for (const QChar c : text) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
    }
}

} // namespace

RecipientStore::RecipientStore(RecipientListModel* list, AppDatabase& database, QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_database(database)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(SaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecipientStore::saveNow);
}

QByteArray RecipientStore::encode(const RecipientRows& recipients, qsizetype from, qsizetype to)
{
    if (to < 0)
        to = recipients.size();
    qsizetype size = 8;
    for (qsizetype i = from; i < to; ++i)
        for (int c = 0; c < 3; ++c)
            size += 4 + 2 * recipients.field(i, c).size();
    QByteArray out;
    out.reserve(size);
    out.append(Magic, 4);
    put32(out, static_cast<quint32>(to - from));
    for (qsizetype i = from; i < to; ++i)
        for (int c = 0; c < 3; ++c)
            putText(out, recipients.field(i, c));
    return out;
}

std::optional<RecipientRows> RecipientStore::decode(const QByteArray& bytes)
{
    if (bytes.size() < 8 || std::memcmp(bytes.constData(), Magic, 4) != 0)
        return std::nullopt;
    // Walked by offsets from the start; no pointer past what was checked.
    const char* const start = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype offset = 8;
    const quint32 count = get32(start + 4);
    // Each row takes at least 12 bytes: a count beyond that is damage.
    if (count > static_cast<quint64>(size - offset) / 12)
        return std::nullopt;
    RecipientRows out;
    out.reserve(count);
    QString texts[3];
    const auto text = [&offset, start, size](QString& into) {
        if (size - offset < 4)
            return false;
        const quint32 length = get32(start + offset);
        offset += 4;
        if (static_cast<quint64>(size - offset) < quint64(length) * 2)
            return false;
        into.resize(length);
        const char* at = start + offset;
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(into.data(), at, length * 2);
        } else {
            for (quint32 i = 0; i < length; ++i)
                into[i] = QChar(char16_t(quint8(at[2 * i]) | quint8(at[2 * i + 1]) << 8));
        }
        offset += length * 2;
        return true;
    };
    for (quint32 i = 0; i < count; ++i) {
        if (!text(texts[0]) || !text(texts[1]) || !text(texts[2]))
            return std::nullopt;
        out.append(texts[0], texts[1], texts[2]);
    }
    if (offset != size)
        return std::nullopt;
    return out;
}

QString RecipientStore::Restored::notice() const
{
    if (keptAside.isEmpty())
        return problem;
    return problem
           + QCoreApplication::translate("RecipientStore", " What was saved was kept in %1.")
                 .arg(QDir::toNativeSeparators(keptAside));
}

RecipientStore::Restored RecipientStore::load()
{
    Restored restored;
    QSqlQuery q(m_database.connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT data FROM recipient_list ORDER BY chunk"))) {
        restored.problem = tr("The saved recipient list could not be read (%1).").arg(q.lastError().text());
        return restored;
    }
    QByteArray bytes;
    bool damaged = false;
    while (q.next()) {
        bytes = q.value(0).toByteArray();
        std::optional<RecipientRows> chunk = decode(bytes);
        if (!chunk) {
            damaged = true;
            break;
        }
        restored.recipients.append(std::move(*chunk));
    }
    q.finish();
    if (!damaged)
        return restored;
    restored.recipients.clear();
    // Damaged: its bytes go to a file of their own before anything can
    // write over them.
    const QString aside = QFileInfo(m_database.path()).absolutePath() + QStringLiteral("/recipients.damaged-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))
                          + QStringLiteral(".bin");
    // Every chunk as it was stored, one after the other.
    QSaveFile file(aside);
    bool written = file.open(QIODevice::WriteOnly);
    QSqlQuery all(m_database.connection());
    all.setForwardOnly(true);
    written = written && all.exec(QStringLiteral("SELECT data FROM recipient_list ORDER BY chunk"));
    while (written && all.next()) {
        bytes = all.value(0).toByteArray();
        written = file.write(bytes) == bytes.size();
    }
    if (written && file.commit())
        restored.keptAside = aside;
    restored.problem = tr("The saved recipient list is damaged and could not be read, so the list "
                          "starts empty.");
    return restored;
}

void RecipientStore::watch()
{
    connect(m_list, &QAbstractItemModel::rowsInserted, this, &RecipientStore::changed);
    connect(m_list, &QAbstractItemModel::rowsRemoved, this, &RecipientStore::changed);
    connect(m_list, &QAbstractItemModel::modelReset, this, &RecipientStore::changed);
    connect(m_list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // A change of marks alone is not a change of the list.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole))
                    changed();
            });
}

void RecipientStore::changed()
{
    m_timer.start();
}

bool RecipientStore::saveNow()
{
    m_timer.stop();
    QSqlDatabase db = m_database.connection();
    QSqlQuery q(db);
    bool ok = db.transaction() && q.exec(QStringLiteral("DELETE FROM recipient_list"))
              && q.prepare(QStringLiteral("INSERT INTO recipient_list(chunk, saved, rows, data) VALUES(?, ?, ?, ?)"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const RecipientRows& rows = m_list->rows();
    for (qsizetype from = 0; ok && from < rows.size(); from += ChunkRows) {
        const qsizetype to = std::min(rows.size(), from + ChunkRows);
        q.bindValue(0, from / ChunkRows);
        q.bindValue(1, now);
        q.bindValue(2, to - from);
        q.bindValue(3, encode(rows, from, to));
        ok = q.exec();
    }
    if (!ok || !db.commit()) {
        m_error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
        db.rollback();
        // Said once a run; later changes are tried again.
        if (!m_failedOnce) {
            m_failedOnce = true;
            emit saveFailed(m_error);
        }
        return false;
    }
    emit saved();
    return true;
}
