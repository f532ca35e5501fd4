#pragma once

#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientRows.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>

class AppDatabase;
class RecipientListModel;

// Keeps the recipient list between runs, in the program's database: each change is written half a
// second after the last one, in one transaction, so that a crash leaves
// either the list before or the list after, never half of it. The list is
// kept in chunks of rows; a change of a few rows writes only the chunks
// that hold them (a chunk grows and shrinks with its rows), an import or a
// reset the whole list anew.
class RecipientStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int SaveDelayMs = 500;

    RecipientStore(RecipientListModel* list, AppDatabase& database, QObject* parent = nullptr);

    struct Restored
    {
        RecipientRows recipients;
        QString problem;   // for the user, when the saved list could not be read whole
        QString keptAside; // where what could not be read was saved, as a list file
        bool damaged = false; // what was read should be saved again at once
        QString notice() const { return problem; }
    };
    // The list as it was saved; an empty one when nothing was.
    Restored load();
    // When the database cannot be opened for writing (a read-only folder):
    // a word that a saved list is there and is left alone, or nothing when
    // none is. The file is only looked at, with nothing written beside it.
    static QString unusableNotice(const QString& databasePath);
    // Watches the list and saves it after each change.
    void watch();
    // Writes a change still waiting; false with errorText() on failure.
    bool saveNow();
    bool savePending() const { return m_timer.isActive(); }
    QString errorText() const { return m_error; }

    // Rows from, up to but not including, to (-1: the end).
    static QByteArray encode(const RecipientRows& recipients, qsizetype from = 0, qsizetype to = -1);
    static constexpr qsizetype ChunkRows = 32768;
    static std::optional<RecipientRows> decode(const QByteArray& bytes);

signals:
    void saved();
    void saveFailed(const QString& reason);

private:
    void changed();
    // The chunks as the file holds them, followed through the list's changes.
    struct Chunk
    {
        qint64 id = 0;
        qsizetype rows = 0;
        bool dirty = false;
    };
    // The chunk holding the row, and the row's place in it; the last chunk for the row past the end.
    std::pair<size_t, qsizetype> chunkOf(qsizetype row) const;
    void inserted(qsizetype first, qsizetype count);
    void removed(qsizetype first, qsizetype count);
    void edited(qsizetype first, qsizetype last);
    bool saveWhole();
    bool saveChanged();
    // Reads the chunks a query gives, salvaging damaged ones.
    void readChunks(QSqlQuery& query, Restored& restored, QList<Recipient>& unreadable);
    // From the file set aside as damaged, when the database was started anew.
    // False when its list could not be read at all.
    bool readSetAside(Restored& restored, QList<Recipient>& unreadable);

    RecipientListModel* m_list;
    AppDatabase& m_database;
    QTimer m_timer;
    QString m_error;
    bool m_failedOnce = false;
    std::vector<Chunk> m_chunks;
    std::vector<qint64> m_dropped; // chunks emptied since the last save
    bool m_whole = true;           // the next save writes the whole list
};
