#include "core/mailing/MailingKeeper.h"

#include "core/mailing/MailingFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <utility>

MailingKeeper::MailingKeeper(QString path)
    : m_path(std::move(path))
{
}

MailingKeeper::Restored MailingKeeper::restore()
{
    Restored restored;
    Result<Mailing> kept = MailingFile::read(m_path);
    if (kept) {
        m_id = kept->id;
        m_inFile = kept->isEmpty();
        restored.mailing = std::move(kept.value());
        return restored;
    }
    if (kept.failure().kind == Failure::Kind::Missing)
        return restored;
    // Not overwritten by the next change: moved aside, and the user shown where.
    const QString aside = QFileInfo(m_path).absolutePath() + QStringLiteral("/mailing-unreadable-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".json");
    const bool moved = QFile::rename(m_path, aside);
    // The copy written beside it each time it was kept.
    Result<Mailing> copy = MailingFile::read(copyPath(m_path));
    if (copy) {
        m_id = copy->id;
        m_inFile = copy->isEmpty();
        m_unsaved = true; // the kept file is written again from it
        restored.mailing = std::move(copy.value());
        const QString when = QLocale().toString(QFileInfo(copyPath(m_path)).lastModified(), QLocale::ShortFormat);
        restored.notice =
            tr("The mailing kept from the last run could not be read: %1 %2")
                .arg(kept.failure().message,
                     moved ? tr("It was moved to %1; the copy kept beside it, as it was at %2, is on the Mail page.")
                                 .arg(QDir::toNativeSeparators(aside), when)
                           : tr("the copy kept beside it, as it was at %1, is on the Mail page.").arg(when));
        return restored;
    }
    restored.notice = tr("The mailing kept from the last run could not be read: %1 %2")
                          .arg(kept.failure().message,
                               moved ? tr("It was moved to %1; the Mail page starts empty.").arg(QDir::toNativeSeparators(aside))
                                     : tr("The Mail page starts empty."));
    return restored;
}

QString MailingKeeper::copyPath(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".copy.json");
}

bool MailingKeeper::ensureId()
{
    if (!m_id.isEmpty())
        return false;
    m_id = Mailing::newId();
    m_unsaved = true;
    return true;
}

void MailingKeeper::changed()
{
    m_unsaved = true;
    m_inFile = false;
}

QString MailingKeeper::keep(const Mailing& mailing)
{
    if (!m_unsaved)
        return {};
    const Result<void> written = MailingFile::write(m_path, mailing);
    if (written) {
        m_unsaved = false;
        // A second copy, for when the first is damaged; a failure here is
        // not worth a word while the first is written.
        MailingFile::write(copyPath(m_path), mailing);
        return {};
    }
    if (std::exchange(m_warned, true))
        return {};
    return tr("The mailing on the Mail page could not be kept in %1 (%2). Use Save Mailing As... to keep a copy.")
        .arg(QDir::toNativeSeparators(m_path), written.failure().message);
}

bool MailingKeeper::mayGoUnasked(const Mailing& shown) const
{
    return m_inFile || shown.isEmpty();
}

Mailing MailingKeeper::fresh()
{
    Mailing mailing;
    mailing.id = Mailing::newId();
    adopt(mailing.id);
    return mailing;
}

Result<Mailing> MailingKeeper::open(const QString& path)
{
    Result<Mailing> opened = MailingFile::read(path);
    if (!opened)
        return opened;
    // A file written by hand may have no identity yet: it gets one now.
    if (opened->id.isEmpty())
        opened.value().id = Mailing::newId();
    adopt(opened->id);
    return opened;
}

Result<void> MailingKeeper::saveAs(const QString& path, Mailing mailing)
{
    if (mailing.id.isEmpty()) {
        ensureId();
        mailing.id = m_id;
    }
    const Result<void> written = MailingFile::write(path, mailing);
    if (written)
        m_inFile = true;
    return written;
}

void MailingKeeper::adopt(const QString& id)
{
    // Shown now in place of the one before: kept at once, and as good as
    // in a file (nothing of the user's would be lost by letting it go).
    m_id = id;
    m_unsaved = true;
    m_inFile = true;
}
