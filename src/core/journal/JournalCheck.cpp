/*
 * Reads the journal's delivery rows once on a thread of its own and publishes the outcome through
 * two atomics. The owner polls with waitFor(), which also joins the finished thread; the
 * destructor joins it in any case, so it can block until the read ends.
 */
#include "core/journal/JournalCheck.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <utility>

JournalCheck::JournalCheck(QString path)
    : m_path(std::move(path))
{
    m_thread = std::thread([this] { run(); });
}

JournalCheck::~JournalCheck()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool JournalCheck::waitFor(int ms)
{
    using namespace std::chrono;
    // With ms at 0 this only looks at the flag, without sleeping.
    const auto until = steady_clock::now() + milliseconds(ms);
    while (!m_done.load() && steady_clock::now() < until)
        std::this_thread::sleep_for(microseconds(500));
    if (m_done.load() && m_thread.joinable())
        m_thread.join();
    return m_done.load();
}

void JournalCheck::run()
{
    const QString connection = QStringLiteral("journal-check-%1").arg(reinterpret_cast<quintptr>(this));
    bool passed = false;
    if (QFileInfo(m_path).isFile()) {
        {
            // The inner block ends db and the query before removeDatabase(), which needs the
            // connection to be out of use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(m_path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                // The same read as the journal's open: every row, not an index.
                passed = q.exec(QStringLiteral("SELECT COUNT(*) FROM deliveries NOT INDEXED WHERE outcome='sending'"))
                         && q.next();
                q.finish();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    // Stored before m_done, so whoever sees the check done also sees its result.
    m_passed = passed;
    m_done = true;
}
