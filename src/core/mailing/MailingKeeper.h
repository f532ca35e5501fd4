#pragma once

#include "base/Result.h"
#include "core/mailing/Mailing.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// The mailing on the Mail page, kept between runs in one file and a copy
// beside it: read back at start (a damaged file is moved aside, never
// overwritten, and the copy read in its place), written after a
// change, and known to be in a file of the user's or not, so that letting
// it go is asked about only when it would be lost. The window shows the
// mailing and the words; it decides when to write (a short delay after a
// change, and at exit).
class MailingKeeper
{
    Q_DECLARE_TR_FUNCTIONS(MailingKeeper)

public:
    explicit MailingKeeper(QString path);

    struct Restored
    {
        std::optional<Mailing> mailing; // nothing when none was kept, or it was unreadable
        QString notice;                 // what the user is shown, when anything
    };
    // A damaged kept file is replaced by the copy written beside it each
    // time it was kept ("mailing.copy.json"), when that one reads.
    Restored restore();
    static QString copyPath(const QString& path);

    // The identity of the mailing shown; empty until it has one.
    QString id() const { return m_id; }
    // The first Send gives the mailing its identity; true when it was new.
    bool ensureId();

    // The user changed the mailing: it is to be kept again, and no longer
    // as in a file.
    void changed();
    // Writes the kept copy when it changed since the last write. A failure
    // is tried again with the next change and shown once: its words, or an
    // empty string.
    QString keep(const Mailing& mailing);
    bool needsKeeping() const { return m_unsaved; }

    // Whether the mailing shown may be replaced without a question: it is
    // in a file of the user's, or there is nothing to lose.
    bool mayGoUnasked(const Mailing& shown) const;

    // A new, empty mailing with its own identity.
    Mailing fresh();
    // A mailing file opened; one without an identity gets one.
    Result<Mailing> open(const QString& path);
    // Saved in a file of the user's; a mailing without an identity gets one.
    Result<void> saveAs(const QString& path, Mailing mailing);

private:
    void adopt(const QString& id);

    QString m_path;
    QString m_id;
    bool m_unsaved = false; // changed since the kept copy was written
    bool m_inFile = true;   // as opened from or saved to a file, or empty
    bool m_warned = false;
};
