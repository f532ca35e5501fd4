#pragma once

#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientRows.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class AppDatabase;
class RecipientListModel;

// Keeps the recipient list between runs, in the program's database: each change is written half a
// second after the last one, the whole list in one transaction (in chunks
// of rows), so that a crash leaves either the list before or the list
// after, never half of it.
class RecipientStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int SaveDelayMs = 500;

    RecipientStore(RecipientListModel* list, AppDatabase& database, QObject* parent = nullptr);

    struct Restored
    {
        RecipientRows recipients;
        QString problem;   // a sentence for the user, when the saved list could not be read
        QString keptAside; // where its bytes were kept
        // The problem and where the bytes went, for the user.
        QString notice() const;
    };
    // The list as it was saved; an empty one when nothing was.
    Restored load();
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

    RecipientListModel* m_list;
    AppDatabase& m_database;
    QTimer m_timer;
    QString m_error;
    bool m_failedOnce = false;
};
