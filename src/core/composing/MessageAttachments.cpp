/*
 * Keeps the list of attached files from choosing to encoding. Adding a file records its path, size
 * and time; the state check compares that record with the disk later, while the total adds up the
 * recorded sizes without touching the disk. Loading goes back to each path, so a file edited since
 * it was added is read in its new form.
 */
#include "core/composing/MessageAttachments.h"

#include "smtp/MimeAttachment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

int MessageAttachments::add(const QStringList& paths)
{
    int added = 0;
    for (const QString& path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        const bool known = std::any_of(m_files.cbegin(), m_files.cend(),
                                       [&absolute](const File& f) { return f.path == absolute; });
        // The list grows inside the loop, so a path given twice in one call is added once. Folders
        // and missing files are passed over silently, so the count returned can be smaller than
        // the number of paths.
        if (known || !QFileInfo(absolute).isFile())
            continue;
        const QFileInfo info(absolute);
        m_files.append(File{absolute, info.size(), info.lastModified().toUTC()});
        ++added;
    }
    return added;
}

MessageAttachments::FileState MessageAttachments::stateOf(const File& file)
{
    const QFileInfo info(file.path);
    // Comes before the comparison, as a missing file reports size 0 and would otherwise pass for a
    // changed one.
    if (!info.isFile())
        return FileState::Missing;
    // A file saved without a time (by hand, say) is judged by its size.
    if (info.size() != file.size || (file.modified.isValid() && info.lastModified().toUTC() != file.modified))
        return FileState::Changed;
    return FileState::Same;
}

void MessageAttachments::remove(int index)
{
    // An index outside the list is ignored; a removal moves the later files down by one.
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

qint64 MessageAttachments::totalSize() const
{
    qint64 total = 0;
    for (const File& f : m_files)
        total += f.size;
    return total;
}

Result<QList<QByteArray>> MessageAttachments::load() const
{
    QList<QByteArray> parts;
    for (const File& f : m_files) {
        const Result<MimeAttachment> attachment = MimeAttachment::fromFile(f.path);
        // The first file that fails ends the load and drops the parts made so far, so the caller
        // gets either every part or none.
        if (!attachment)
            return Failure{attachment.failure().kind,
                           QCoreApplication::translate("MessageAttachments", "The attachment \"%1\" cannot be read: %2. Nothing was sent; attach it "
                                                                             "again or remove it on the Mail page.")
                               .arg(QDir::toNativeSeparators(f.path), attachment.failure().message)};
        parts.append(attachment->part);
    }
    return parts;
}

QString MessageAttachments::sizeText(qint64 bytes)
{
    const QLocale locale;
    if (bytes < 1000)
        return QCoreApplication::translate("MessageAttachments", "%Ln byte(s)", nullptr, int(bytes));
    // Units are decimal and rounded: 340400 bytes read "340 KB", and 1234567 read "1.2 MB" where
    // the locale has a decimal point.
    if (bytes < 1000 * 1000)
        return QCoreApplication::translate("MessageAttachments", "%1 KB").arg(locale.toString(double(bytes) / 1000, 'f', 0));
    return QCoreApplication::translate("MessageAttachments", "%1 MB").arg(locale.toString(double(bytes) / 1e6, 'f', 1));
}
