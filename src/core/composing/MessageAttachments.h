#pragma once

#include "base/Result.h"
#include "core/composing/RecipientAttachment.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The files that go with every message: chosen on the Mail page, read and
// encoded when a batch starts (once for the whole batch); and the rule that
// names each recipient's own file, read when that recipient's message is made.
class MessageAttachments
{
public:
    struct File
    {
        QString path;
        qint64 size = 0;     // when it was chosen
        QDateTime modified;  // when it was chosen
    };
    // How a file chosen earlier (in an earlier run, say) is now.
    enum class FileState { Same, Missing, Changed };
    static FileState stateOf(const File& file);
    // Above this total the user is asked first: most servers refuse
    // messages of 20 to 25 MB, and base64 makes files a third larger.
    static constexpr qint64 WarnAbove = 10 * 1000 * 1000;

    // Adds files not in the list yet; returns how many were added.
    int add(const QStringList& paths);
    void remove(int index);
    void clear() { m_files.clear(); }
    // The files as a kept mailing lists them, sizes and times as they were then.
    void setFiles(QList<File> files) { m_files = std::move(files); }
    const QList<File>& files() const { return m_files; }
    bool isEmpty() const { return m_files.isEmpty(); }
    qint64 totalSize() const;
    // Besides the shared files: each recipient's own, named by a field of
    // the list; none by default.
    const RecipientAttachment& perRecipient() const { return m_perRecipient; }
    void setPerRecipient(RecipientAttachment own) { m_perRecipient = std::move(own); }

    // Reads every file as it is now: their MIME parts in the list's order,
    // or why the batch cannot start.
    Result<QList<QByteArray>> load() const;

    // "12 bytes", "340 KB", "1.2 MB"
    static QString sizeText(qint64 bytes);

private:
    QList<File> m_files;
    RecipientAttachment m_perRecipient;
};
