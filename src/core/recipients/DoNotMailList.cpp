/*
 * Keeps the do-not-mail list in the table do_not_mail and a second copy of it in a CSV file beside
 * the database. add(), addAll() and remove() change the table first and then rewrite the whole
 * file through keepFile(). Table rows and file both carry CRC-32 checksums, which read() and
 * readFile() verify, while find() and entries() take the rows as they are. settle() compares the
 * two copies, restores the one that is missing or damaged from the other, and marks the list as
 * lost when neither can serve.
 */
#include "core/recipients/DoNotMailList.h"

#include "core/common/AppDatabase.h"
#include "core/common/Checksum.h"
#include "core/recipients/DelimitedText.h"
#include "core/recipients/Recipient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The order is relied on by position: entryOf() reads these as columns 0 to 5, insert() binds its
// values in the same order, and readFrom() adds address_key and checksum behind them as 6 and 7.
constexpr const char* Columns = "email, reason, added, batch, message_id, source";

// The words stored for each reason, in the enum's order: English whatever
// the language shown, so that a later language reads them.
constexpr const char* StoredReasons[] = {"unsubscribed", "bounced", "complained", "added by hand"};

// Needs a query standing on a row that begins with Columns. A reason word that is not known reads
// as ByHand; readFrom() still notices it, because the checksum was taken over another word. A NULL
// batch reads as 0.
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

// The checksum of one entry as stored, its key with it: a changed bit in
// any of them is found.
qint64 checksumOf(const QString& key, const DoNotMailList::Entry& e)
{
    // The enum's value is the index here and in the other uses of StoredReasons, so a new reason
    // needs its word at the same place.
    const QString reason = QLatin1String(StoredReasons[static_cast<int>(e.reason)]);
    QByteArray bytes;
    // Each text goes in with its length in bytes before it, so that moving a character from one
    // field to the next changes the sum: "ab" and "c" give 2:ab1:c, "a" and "bc" give 1:a2:bc.
    for (const QString& text : {key, e.email, reason, QString::number(e.added.toMSecsSinceEpoch()),
                                QString::number(e.batch), e.messageId, e.source}) {
        const QByteArray utf8 = text.toUtf8();
        bytes += QByteArray::number(utf8.size()) + ':' + utf8;
    }
    return Checksum::crc32(bytes);
}

// The file's first line: its format, then the checksum of what follows.
constexpr QLatin1StringView FileMark("vardelo do-not-mail list 1 crc32 ");
// The order matches the cells writeFile() appends and the numbers readFile() asks cell() for.
// readFile() skips this row without looking at its words.
const QStringList FileHeadings{QStringLiteral("E-Mail Address"), QStringLiteral("Reason"), QStringLiteral("Date"),
                               QStringLiteral("Batch"), QStringLiteral("Message-Id"), QStringLiteral("Source")};

// Compares by address key, whatever the order of the two lists. The sizes have to be compared
// first: the last loop only walks b, so an entry that a alone holds would go unnoticed.
bool sameEntries(const QList<DoNotMailList::Entry>& a, const QList<DoNotMailList::Entry>& b)
{
    if (a.size() != b.size())
        return false;
    QHash<QString, qint64> sums;
    for (const DoNotMailList::Entry& e : a)
        sums.insert(Recipient::addressKey(e.email), checksumOf(Recipient::addressKey(e.email), e));
    for (const DoNotMailList::Entry& e : b) {
        const QString key = Recipient::addressKey(e.email);
        // -1 stands for a key that the other list does not have.
        if (sums.value(key, -1) != checksumOf(key, e))
            return false;
    }
    return true;
}

QString count(qsizetype n)
{
    return QCoreApplication::translate("DoNotMailList", "%Ln address(es)", nullptr, int(n));
}

// Reads the error out of the query itself, so it has to be called with the query that failed,
// before that runs again.
Failure failed(const QSqlQuery& q)
{
    return Failure{Failure::Kind::Unwritable,
                   QCoreApplication::translate("DoNotMailList", "The do-not-mail list could not be changed (%1).")
                       .arg(q.lastError().text())};
}

} // namespace

// The word in the language shown, for display only. What is stored and summed comes from
// StoredReasons, so a change of language leaves the checksums valid.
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

// Accepts a stored word in any letter case, or the shown word of the current language exactly as
// written: "BOUNCED" gives Bounced. The 4 is the length of StoredReasons and has to grow with it.
std::optional<DoNotMailList::Reason> DoNotMailList::reasonFromText(const QString& text)
{
    for (int i = 0; i < 4; ++i) {
        const auto reason = static_cast<Reason>(i);
        if (text.compare(QLatin1String(StoredReasons[i]), Qt::CaseInsensitive) == 0 || text == reasonText(reason))
            return reason;
    }
    return std::nullopt;
}

QString DoNotMailList::describe(const Entry& entry)
{
    // The time is kept in UTC but the day shown is the user's: 23:30 UTC on 9 December reads as 10
    // December one hour further east.
    return QCoreApplication::translate("DoNotMailList", "%1 on %2")
        .arg(reasonText(entry.reason), QLocale().toString(entry.added.toLocalTime().date(), QStringLiteral("d MMM yyyy")));
}

DoNotMailList::DoNotMailList(AppDatabase& database)
    : m_database(database)
{
}

namespace {

// Writes the row only. The callers bring the file in step afterwards, which lets addAll() insert
// many rows and write the file once.
Result<> insert(AppDatabase& database, const DoNotMailList::Entry& given)
{
    const QString key = Recipient::addressKey(given.email);
    if (key.isEmpty())
        return Failure{Failure::Kind::Other, QCoreApplication::translate("DoNotMailList", "An empty address cannot be listed.")};
    DoNotMailList::Entry entry = given;
    entry.email = entry.email.trimmed();
    // Kept to the millisecond, as read back.
    entry.added = QDateTime::fromMSecsSinceEpoch(
        (entry.added.isValid() ? entry.added : QDateTime::currentDateTimeUtc()).toMSecsSinceEpoch(), Qt::UTC);
    QSqlQuery q(database.connection());
    // A row already held under the same address_key is replaced, which needs that column to be
    // unique in the table. The eight values are the key, the six of Columns and the checksum,
    // bound in that order.
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO do_not_mail(address_key, %1, checksum) VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(Columns)));
    q.addBindValue(key);
    q.addBindValue(entry.email);
    q.addBindValue(QLatin1String(StoredReasons[static_cast<int>(entry.reason)]));
    q.addBindValue(entry.added.toMSecsSinceEpoch());
    // No batch is stored as NULL. entryOf() turns it back into 0, the number that also went into
    // the checksum, so both sides agree.
    q.addBindValue(entry.batch ? QVariant(static_cast<qlonglong>(entry.batch)) : QVariant());
    q.addBindValue(entry.messageId);
    q.addBindValue(entry.source);
    q.addBindValue(checksumOf(key, entry));
    if (!q.exec())
        return failed(q);
    return {};
}

} // namespace

Result<> DoNotMailList::add(const Entry& entry)
{
    if (Result<> added = insert(m_database, entry); !added)
        return added;
    // When only the file fails, the caller gets that failure although the row is already in the
    // table. settle() writes the file again when it finds the two copies different.
    return keepFile();
}

// All or nothing in the table: the first row that fails takes back those before it, and the file
// is not touched. When two entries share a key, the later one stays.
Result<> DoNotMailList::addAll(const QList<Entry>& entries)
{
    QSqlDatabase db = m_database.connection();
    db.transaction();
    for (const Entry& entry : entries) {
        // insert() refuses an empty address, so one blank row would undo the whole transaction if
        // it were passed on.
        if (Recipient::addressKey(entry.email).isEmpty())
            continue;
        if (Result<> added = insert(m_database, entry); !added) {
            db.rollback();
            return added;
        }
    }
    if (!db.commit()) {
        // Taken before the rollback, which may replace the connection's last error.
        const QString why = db.lastError().text();
        db.rollback();
        return Failure{Failure::Kind::Unwritable,
                       QCoreApplication::translate("DoNotMailList", "The do-not-mail list could not be changed (%1).").arg(why)};
    }
    return keepFile();
}

// An address that is not listed deletes nothing and is no failure; the file is written all the
// same.
Result<> DoNotMailList::remove(const QString& email)
{
    QSqlQuery q(m_database.connection());
    q.prepare(QStringLiteral("DELETE FROM do_not_mail WHERE address_key = ?"));
    q.addBindValue(Recipient::addressKey(email));
    if (!q.exec())
        return failed(q);
    return keepFile();
}

Result<> DoNotMailList::keepFile()
{
    // What the database holds now, damaged rows or not: the file follows it.
    return writeFile(filePath(), entries());
}

QString DoNotMailList::filePath(const QString& databasePath)
{
    return QFileInfo(databasePath).absolutePath() + QStringLiteral("/do-not-mail.csv");
}

QString DoNotMailList::filePath() const
{
    return filePath(m_database.path());
}

Result<> DoNotMailList::writeFile(const QString& path, const QList<Entry>& entries)
{
    QString body;
    DelimitedText::appendRecord(body, FileHeadings);
    for (const Entry& e : entries) {
        // The stored words, whatever the language shown, and the time to the millisecond.
        DelimitedText::appendRecord(body, {e.email, QLatin1String(StoredReasons[static_cast<int>(e.reason)]),
                                           QString::number(e.added.toMSecsSinceEpoch()),
                                           e.batch ? QString::number(e.batch) : QString(), e.messageId, e.source});
    }
    // The checksum covers these bytes, from the heading row to the end. The file is opened without
    // text mode, so no line end is converted on the way and the bytes on disk are those that were
    // summed.
    const QByteArray bytes = body.toUtf8();
    QSaveFile file(path);
    // The steps stop at the first that fails, and without commit() the file that was there before
    // stays as it was. The permissions are narrowed before the first address is written.
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                         && file.write(FileMark.latin1(), FileMark.size()) == FileMark.size()
                         && file.write(QByteArray::number(Checksum::crc32(bytes), 16) + '\n') > 0
                         && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        return Failure{Failure::Kind::Unwritable,
                       QCoreApplication::translate("DoNotMailList", "The copy of the do-not-mail list %1 could not be written: %2.")
                           .arg(QDir::toNativeSeparators(path), file.errorString())};
    return {};
}

Result<QList<DoNotMailList::Entry>> DoNotMailList::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.exists() ? Failure::Kind::Unreadable : Failure::Kind::Missing, file.errorString()};
    const QByteArray bytes = file.readAll();
    const qsizetype lineEnd = bytes.indexOf('\n');
    // A file without a line end is all first line and has an empty body.
    const QByteArray first = lineEnd < 0 ? bytes : bytes.left(lineEnd);
    bool sumRead = false;
    // sumRead stays false when the mark is absent or no hexadecimal number follows it, and the
    // file then counts as damaged. Without that flag, a sum of 0 could not be told from none at
    // all.
    const quint32 sum = first.startsWith(FileMark.latin1()) ? first.mid(FileMark.size()).toUInt(&sumRead, 16) : 0;
    const QByteArray body = lineEnd < 0 ? QByteArray() : bytes.mid(lineEnd + 1);
    if (!sumRead || Checksum::crc32(body) != sum)
        return Failure{Failure::Kind::Unreadable,
                       QCoreApplication::translate("DoNotMailList", "the file is damaged: it is not as it was written")};
    QList<Entry> out;
    bool headings = true;
    const QString text = QString::fromUtf8(body);
    DelimitedText::read(text, QLatin1Char(','), [&](const QList<QStringView>& fields, qsizetype) {
        // True for the first record only, which is the heading row.
        if (std::exchange(headings, false))
            return true;
        // A row with fewer cells gives empty texts for the rest, which read as ByHand, batch 0 and
        // the start of the epoch.
        const auto cell = [&fields](int c) { return c < fields.size() ? DelimitedText::fromText(fields[c]).toString() : QString(); };
        Entry e;
        e.email = cell(0);
        e.reason = reasonFromText(cell(1)).value_or(Reason::ByHand);
        e.added = QDateTime::fromMSecsSinceEpoch(cell(2).toLongLong(), Qt::UTC);
        e.batch = cell(3).toLongLong();
        e.messageId = cell(4);
        e.source = cell(5);
        if (!Recipient::addressKey(e.email).isEmpty())
            out.append(std::move(e));
        return true;
    });
    return out;
}

Result<QList<DoNotMailList::Entry>> DoNotMailList::read() const
{
    return readFrom(m_database.connection());
}

Result<QList<DoNotMailList::Entry>> DoNotMailList::readSetAside(const QString& path)
{
    // Only read: nothing is written beside the damaged file.
    const QString connection = QStringLiteral("do-not-mail-set-aside");
    Result<QList<Entry>> read = Failure{Failure::Kind::Unreadable, {}};
    {
        // The inner block ends the life of this handle before removeDatabase() is called; Qt warns
        // of a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Connection options only take effect when set before open().
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        read = db.open() ? readFrom(db) : Result<QList<Entry>>(Failure{Failure::Kind::Unreadable, db.lastError().text()});
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return read;
}

// Reads all rows or fails: a single changed row makes the whole list Unreadable, so that settle()
// turns to the other copy instead of using a list with a wrong entry in it.
Result<QList<DoNotMailList::Entry>> DoNotMailList::readFrom(const QSqlDatabase& database)
{
    QList<Entry> out;
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1, address_key, checksum FROM do_not_mail ORDER BY added DESC, address_key")
                    .arg(QLatin1String(Columns))))
        return Failure{Failure::Kind::Unreadable, q.lastError().text()};
    qsizetype changed = 0;
    while (q.next()) {
        Entry entry = entryOf(q);
        // A row from before checksums were kept has none yet (settle() gives it one).
        if (!q.value(7).isNull() && q.value(7).toLongLong() != checksumOf(q.value(6).toString(), entry))
            ++changed;
        out.append(std::move(entry));
    }
    // next() returns false at the end and on an error alike. Without this check, a read that broke
    // off halfway would pass for a shorter list.
    if (q.lastError().isValid())
        return Failure{Failure::Kind::Unreadable, q.lastError().text()};
    if (changed > 0)
        return Failure{Failure::Kind::Unreadable,
                       QCoreApplication::translate("DoNotMailList", "%Ln entr(y|ies) (was|were) changed on disk", nullptr, int(changed))};
    return out;
}

bool DoNotMailList::lost() const
{
    QSqlQuery q(m_database.connection());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM do_not_mail_lost")) && q.next() && q.value(0).toLongLong() > 0;
}

void DoNotMailList::setLost(bool lost)
{
    QSqlQuery q(m_database.connection());
    // The row is only inserted when there is none yet, so a repeated loss keeps the time of the
    // first.
    if (!lost)
        q.exec(QStringLiteral("DELETE FROM do_not_mail_lost"));
    else if (!this->lost())
        q.exec(QStringLiteral("INSERT INTO do_not_mail_lost(since) VALUES(%1)").arg(QDateTime::currentMSecsSinceEpoch()));
}

// Tries the copies in order: the table, the file, then the damaged database set aside. entries
// left unset means that there is no list to go by, which is not the same as a list that is set but
// empty.
DoNotMailList::Settled DoNotMailList::settle()
{
    Settled out;
    const QString file = filePath();
    const QString where = QDir::toNativeSeparators(file);
    // Comes before any comparison: rows added since the loss would otherwise make the table look
    // like a complete list.
    if (lost()) {
        out.notice = QCoreApplication::translate("DoNotMailList", "The do-not-mail list was lost with a damaged file, and "
                                                                  "none was imported since.")
                     + QLatin1Char(' ') + unreadableAdvice();
        return out;
    }
    const Result<QList<Entry>> inDatabase = read();
    const Result<QList<Entry>> inFile = readFile(file);
    // A new database in place of a damaged one, or one made anew, holds
    // no list: the file's is the list.
    const bool started = !m_database.setAsidePath().isEmpty();
    // An empty table is only suspicious with a reason. With 12 addresses in the file it counts as
    // missing and the 12 are put back; with an empty file and no database set aside it is simply
    // an empty list.
    const bool missing = inDatabase && inDatabase->isEmpty() && (started || (inFile && !inFile->isEmpty()));
    if (inDatabase && !missing) {
        // Rows from before checksums were kept get theirs; the file follows the database.
        QSqlQuery q(m_database.connection());
        // One row without a checksum is enough to insert them all again, which computes the sums.
        // addAll() writes the file as well, so the comparison in the other branch is not needed
        // then.
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM do_not_mail WHERE checksum IS NULL")) && q.next()
            && q.value(0).toLongLong() > 0)
            addAll(inDatabase.value());
        else if (!inFile || !sameEntries(inFile.value(), inDatabase.value()))
            if (const Result<> written = writeFile(file, inDatabase.value()); !written)
                out.notice = written.failure().message;
        // A file that could not be written only gives a notice; the table was read whole and is
        // used.
        out.entries = inDatabase.value();
        return out;
    }
    const QString what = inDatabase ? QCoreApplication::translate("DoNotMailList", "was missing from the database")
                                    : QCoreApplication::translate("DoNotMailList", "was damaged in the database (%1)")
                                          .arg(inDatabase.failure().message);
    if (!inFile && started) {
        // No copy to go by: the damaged file set aside may still hold it whole.
        const Result<QList<Entry>> aside = readSetAside(m_database.setAsidePath());
        // Its rows passed the same checksum test in readFrom(). An empty result is not accepted,
        // because it does not show that the list was empty before the damage.
        if (aside && !aside->isEmpty()) {
            const Result<> restored = addAll(aside.value());
            // Set whether or not the table took the rows, so that this run has the list in either
            // case.
            out.entries = aside.value();
            out.notice = QCoreApplication::translate("DoNotMailList", "The do-not-mail list %1, and its copy %2 could not be "
                                                                      "read; it was read back from the damaged file: %3.")
                             .arg(what, where, count(aside->size()));
            if (!restored)
                out.notice += QLatin1Char(' ') + restored.failure().message;
            return out;
        }
    }
    if (inFile) {
        // Put back in place of what the database holds.
        QSqlQuery q(m_database.connection());
        // Emptied first, because addAll() only replaces rows with the same key and damaged ones
        // under other keys would remain.
        const bool emptied = q.exec(QStringLiteral("DELETE FROM do_not_mail"));
        // An addAll() that fails in the table returns before it rewrites the file, so the copy
        // being restored from is still there.
        const Result<> restored = emptied ? addAll(inFile.value()) : Result<>(Failure{Failure::Kind::Unwritable, q.lastError().text()});
        out.entries = inFile.value();
        // A readable file without addresses is a valid empty list: entries is set, and there is
        // nothing to tell the user.
        if (inFile->isEmpty())
            return out;
        out.notice = QCoreApplication::translate("DoNotMailList", "The do-not-mail list %1; it was restored from its copy %2: %3.")
                         .arg(what, where, count(inFile->size()));
        if (!restored)
            out.notice += QLatin1Char(' ')
                          + QCoreApplication::translate("DoNotMailList", "The database could not take it back (%1): "
                                                                         "this run uses the copy.")
                                .arg(restored.failure().message);
        return out;
    }
    // The file could not be read here. If the table could, it is empty and a database was set
    // aside, since nothing else makes it count as missing without a readable file.
    if (inDatabase && inFile.failure().kind == Failure::Kind::Missing) {
        // A damaged database set aside, and no copy from before: a first run of
        // this version whose list was lost with the file. Nothing says it was empty.
        out.notice = QCoreApplication::translate("DoNotMailList", "The do-not-mail list %1, and it has no copy beside it (%2).")
                         .arg(what, where)
                     + QLatin1Char(' ') + unreadableAdvice();
        // Without this mark, a later start with no database set aside would find an empty table
        // and no file, and take that for an empty list.
        setLost(true);
        return out;
    }
    out.notice = QCoreApplication::translate("DoNotMailList", "The do-not-mail list %1, and its copy %2 cannot be read either (%3).")
                     .arg(what, where, inFile.failure().message)
                 + QLatin1Char(' ') + unreadableAdvice();
    setLost(true);
    return out;
}

QString DoNotMailList::unreadableAdvice()
{
    return QCoreApplication::translate("DoNotMailList", "No batch is sent until a do-not-mail list can be read: "
                                                        "import one from a CSV file (an export of the list, or the "
                                                        "addresses that asked not to be mailed).");
}

// Looks up by key, so blanks around the address and letter case make no difference. The row's
// checksum is not compared here.
std::optional<DoNotMailList::Entry> DoNotMailList::find(const QString& email) const
{
    QSqlQuery q(m_database.connection());
    q.prepare(QStringLiteral("SELECT %1 FROM do_not_mail WHERE address_key = ?").arg(QLatin1String(Columns)));
    q.addBindValue(Recipient::addressKey(email));
    if (!q.exec() || !q.next())
        return std::nullopt;
    return entryOf(q);
}

// Rows are returned without a look at their checksums, which is what keepFile() relies on. Those
// added in the same millisecond are ordered by key, so the order is the same each time.
QList<DoNotMailList::Entry> DoNotMailList::entries() const
{
    QList<Entry> out;
    QSqlQuery q(m_database.connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM do_not_mail ORDER BY added DESC, address_key").arg(QLatin1String(Columns))))
        return out;
    while (q.next())
        out.append(entryOf(q));
    return out;
}

QHash<QString, DoNotMailList::Entry> DoNotMailList::byKey() const
{
    return byKey(entries());
}

QHash<QString, DoNotMailList::Entry> DoNotMailList::byKey(const QList<Entry>& entries)
{
    QHash<QString, Entry> out;
    for (Entry entry : entries) {
        // Taken before the entry is moved into the hash, which leaves its email unspecified. When
        // keys repeat, the last entry stays.
        const QString key = Recipient::addressKey(entry.email);
        out.insert(key, std::move(entry));
    }
    return out;
}
