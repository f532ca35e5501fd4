#pragma once

#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientChunkEncoder.h"
#include "core/recipients/RecipientRows.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AppDatabase;
class RecipientListModel;

// Keeps the recipient list between runs, in the program's database: each change is written half a
// second after the last one, so that a crash leaves either the list before
// or the list after, never half of it. The list is kept in chunks of rows;
// a change of a few rows writes only the chunks that hold them (a chunk
// grows and shrinks with its rows), in one transaction; an import or a
// reset the whole list anew, into a table of its own that takes the list's
// place in one last commit. A long list is written so a few chunks a turn
// of the event loop, and written again from the start when it changes
// meanwhile. The table a whole save replaced is set aside and emptied a
// chunk a turn afterwards: dropped at once, a long one would hold the
// thread for every page it frees.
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
    // The same, a chunk at a time: beginLoad(), loadSlice() until it gives
    // false, then takeLoaded().
    void beginLoad();
    bool loadSlice();
    Restored takeLoaded();
    // Rows of the list being read: as saved, and read so far.
    qint64 savedRows() const;
    qint64 loadedRows() const;
    // When the database cannot be opened for writing (a read-only folder):
    // a word that a saved list is there and is left alone, or nothing when
    // none is. The file is only looked at, with nothing written beside it.
    static QString unusableNotice(const QString& databasePath);
    // Watches the list and saves it after each change.
    void watch();
    // Writes a change still waiting, at once; false with errorText() on failure.
    bool saveNow();
    bool savePending() const { return m_timer.isActive() || m_wholeWritten >= 0; }
    static constexpr qsizetype ChunkRows = 32768;
    // A whole list longer than this is written a turn at a time, each
    // turn's chunks for about SliceMs (at least one chunk).
    static constexpr qsizetype WholeAtOnceRows = 4 * ChunkRows;
    static constexpr int SliceMs = 4;
    // A chunk longer than this in its saved form (a field of megabytes) is
    // given its room first and then filled a piece at a time, a piece or
    // more a turn: it is never held whole beside the rows.
    static constexpr qint64 LargeChunkBytes = 8 << 20;
    static constexpr qsizetype PieceBytes = 2 << 20;
    bool isWritingWhole() const { return m_wholeWritten >= 0; }
    // Tables set aside by whole saves (of this run or an earlier one) and
    // not yet emptied.
    bool isClearingOld() const { return !m_oldTables.empty(); }
    // The next slice of a whole save under way, or else of the emptying of
    // a table set aside, as the event loop runs it.
    void saveSlice();
    // Whole lists longer than atOnceRows sliced, each slice's chunks for
    // sliceMs (0: one), pauseMs between two slices.
    void setSlicingForTests(qsizetype atOnceRows, int sliceMs, int pauseMs);
    QString errorText() const { return m_error; }

    // Rows from, up to but not including, to (-1: the end).
    static QByteArray encode(const RecipientRows& recipients, qsizetype from = 0, qsizetype to = -1);
    static std::optional<RecipientRows> decode(const QByteArray& bytes);

signals:
    void saved();
    void saveFailed(const QString& reason);

private:
    void changed();
    // The timer's save: a long whole list begun a slice at a time.
    void saveLater();
    // A whole save begun from its first chunk, unless one is under way.
    void beginWhole();
    bool finishSave(bool ok);
    // The chunks as the file holds them, followed through the list's changes.
    struct Chunk
    {
        qint64 id = 0;
        qsizetype rows = 0;
        bool dirty = false;
        qint64 bytes = 0; // as saved
    };
    // The chunks the file holds, in order; false when they could not be read.
    bool readChunks();
    // Fills the room of a large chunk from the encoder for about budgetMs
    // (-1: all of it). False with m_error on failure.
    bool fill(const char* table, qint64 chunk, RecipientChunkEncoder& encoder, int budgetMs);
    // Whether the whole list is too much to write at once.
    bool wholeIsLong() const;
    // The chunk holding the row, and the row's place in it; the last chunk for the row past the end.
    std::pair<size_t, qsizetype> chunkOf(qsizetype row) const;
    void inserted(qsizetype first, qsizetype count);
    void removed(qsizetype first, qsizetype count);
    void edited(qsizetype first, qsizetype last);
    // One step of a whole save: chunks written into the new table for
    // about budgetMs (-1: all of them), or, once all are, the new table put
    // in the list's place. False on failure.
    bool writeWhole(int budgetMs);
    // The tables set aside, as the file holds them.
    void findOldTables();
    // A name for one more table set aside.
    QString oldTableName();
    // Empties the first table set aside for about budgetMs (at least one
    // chunk), and drops it once empty.
    void clearOld(int budgetMs);
    bool saveChanged();
    // Reads one chunk, salvaging it when damaged.
    static void readChunk(const QByteArray& bytes, Restored& restored, QList<Recipient>& unreadable);
    struct Loading
    {
        Restored restored;
        QList<Recipient> unreadable;
        QString problem; // the list could not be read
        qint64 savedRows = 0;
        qint64 lastChunk = std::numeric_limits<qint64>::min();
        bool done = false;
    };
    std::unique_ptr<Loading> m_loading;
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
    qsizetype m_wholeWritten = -1; // rows in the new table while a whole save is under way
    qint64 m_wholeSince = 0;       // when it began: the time of each of its chunks
    // The large chunk of a whole save being filled, its number and where its rows end.
    std::unique_ptr<RecipientChunkEncoder> m_filling;
    qint64 m_fillingChunk = 0;
    qsizetype m_fillingTo = 0;
    QTimer m_sliceTimer;
    std::vector<QString> m_oldTables;
    int m_lastOldTable = 0; // the highest number among their names
    qsizetype m_wholeAtOnceRows = WholeAtOnceRows;
    int m_sliceMs = SliceMs;
};
