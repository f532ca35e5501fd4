/*
 * Settles which file a recipient's field value names and whether it may be attached. pathFor works
 * out the path and keeps it inside the folder, fileFor then asks the file system and follows
 * links. check runs fileFor over a whole list before a batch, and partFor runs it again for one
 * recipient before the file is read. Nothing is remembered between the two, so a file that went
 * missing in the meantime is reported by partFor.
 */
#include "core/composing/RecipientAttachment.h"

#include "core/recipients/RecipientRows.h"
#include "smtp/MimeAttachment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// The texts of this file, under the name translators see them by.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RecipientAttachment)
};

// Whether path is base or lies under it.
bool inside(const QString& path, const QString& base)
{
    // canonicalFilePath gives an empty string for a folder that does not exist. Such a base has to
    // fail here: with the slash added it would be "/" and hold every absolute path.
    if (path.isEmpty() || base.isEmpty())
        return false;
    // The slash keeps a neighbour out: "/srv/bills2/a.pdf" begins with "/srv/bills" but not with
    // "/srv/bills/". The root already ends in a slash and gets no second one.
    return path == base || path.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

// The kernel's and the devices' files are never anyone's attachment, even
// in a folder chosen there.
bool systemFile(const QString& path)
{
    for (const char* root : {"/proc", "/sys", "/dev"})
        if (inside(path, QLatin1String(root)))
            return true;
    return false;
}

} // namespace

QString RecipientAttachment::pathFor(const QString& valueGiven) const
{
    const QString value = valueGiven.trimmed();
    if (value.isEmpty() || folder.trimmed().isEmpty())
        return {};
    const QString given = QDir::fromNativeSeparators(value);
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    if (QDir::isAbsolutePath(given)) {
        // A whole path only for a file in the folder, as written or as the
        // folder really is (it may be reached through a link).
        const QString path = QDir::cleanPath(given);
        const QString real = QFileInfo(base).canonicalFilePath();
        return path != base && path != real && (inside(path, base) || inside(path, real)) ? path : QString();
    }
    // With the base "/srv/bills", "a/../b.pdf" becomes "/srv/bills/b.pdf" and stays, while
    // "../b.pdf" becomes "/srv/b.pdf" and gives an empty path. "." gives the base itself, which is
    // a folder and no file.
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + given);
    return path != base && inside(path, base) ? path : QString();
}

QString RecipientAttachment::pathFor(const Recipient& recipient) const
{
    return pathFor(recipient.fieldValue(field).value_or(QString()));
}

Result<QString> RecipientAttachment::fileFor(const QString& value) const
{
    const QString path = pathFor(value);
    if (path.isEmpty()) {
        // pathFor gives no reason, so the value is looked at again to choose the words. A blank
        // value would get the second text; check and partFor sort it out before they come here.
        if (QDir::isAbsolutePath(QDir::fromNativeSeparators(value.trimmed())))
            return Failure{Failure::Kind::Refused, Texts::tr("is outside the folder for attachments (%1)").arg(QDir::toNativeSeparators(folder))};
        return Failure{Failure::Kind::Refused, Texts::tr("the name leads out of the folder for attachments")};
    }
    const QFileInfo info(path);
    if (!info.exists())
        return Failure{Failure::Kind::Missing, Texts::tr("not found (%1)").arg(QDir::toNativeSeparators(path))};
    // Links are followed to where they lead, which must still be the folder.
    const QString real = info.canonicalFilePath();
    // The folder is resolved too: when it is itself reached through a link, the real path of a
    // file in it does not begin with the folder as written.
    if (!inside(real, QFileInfo(folder).canonicalFilePath()))
        return Failure{Failure::Kind::Refused, Texts::tr("leads out of the folder for attachments through a link (%1)")
                                                    .arg(QDir::toNativeSeparators(path))};
    const QFileInfo target(real);
    // isFile is false for folders, pipes and devices, but files under /proc and /sys can pass for
    // plain ones.
    if (!target.isFile() || systemFile(real))
        return Failure{Failure::Kind::Refused, Texts::tr("not a file (%1)").arg(QDir::toNativeSeparators(path))};
    if (!target.isReadable())
        return Failure{Failure::Kind::Unreadable, Texts::tr("cannot be read (%1)").arg(QDir::toNativeSeparators(path))};
    return real;
}

RecipientAttachment::Check RecipientAttachment::check(const RecipientRows& rows, int most) const
{
    Check out;
    const QStringList& names = rows.fieldNames();
    qsizetype index = -1;
    // Letter case and the blanks around field do not matter; if two names match, the last one
    // counts.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(field.trimmed(), Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0) {
        out.fieldKnown = false;
        return out;
    }
    // The further fields begin at column 3: the name at index 0 is read from column 3, that at
    // index 2 from column 5.
    const int column = 3 + static_cast<int>(index);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString value = rows.field(row, column).toString();
        if (value.trimmed().isEmpty()) {
            ++out.without;
            continue;
        }
        const Result<QString> file = fileFor(value);
        if (file) {
            ++out.files;
            const qint64 size = QFileInfo(file.value()).size();
            if (size > out.largest) {
                // The size is the real file's, the name the one the list gives, before links are
                // followed. Of two files of the same size the first is kept.
                out.largest = size;
                out.largestName = QFileInfo(pathFor(value)).fileName();
            }
            continue;
        }
        // Each problem counts but only the first ones are kept, so that problemText can say how
        // many it leaves out: 14 problems with most at 10 give ten lines and "and 4 more".
        ++out.problemCount;
        if (out.problems.size() < most)
            out.problems << Problem{static_cast<int>(row + 1), rows.email(row).toString(), value, file.failure().message};
    }
    return out;
}

QString RecipientAttachment::problemText(const Check& check, const QString& field)
{
    const QLocale locale;
    QString text = Texts::tr("%Ln recipient(s)' own attachment(s) (field \"%1\") cannot be used, so nothing was sent:",
                             nullptr, int(check.problemCount))
                       .arg(field);
    // One arg() call with all four texts replaces in a single pass, so a value such as "100%2.pdf"
    // is not taken for a placeholder.
    for (const Problem& p : check.problems)
        text += Texts::tr("\n• Row %1, %2: \"%3\" %4").arg(locale.toString(p.position), p.email, p.value, p.why);
    if (check.problemCount > check.problems.size())
        text += Texts::tr("\n• and %1 more").arg(locale.toString(static_cast<qint64>(check.problemCount - check.problems.size())));
    return text + Texts::tr("\n\nCorrect the names on the Recipients page, put the files in place, or choose another folder "
                     "with Attachment per Recipient... in the Mailing menu of the Mail page.");
}

Result<QList<QByteArray>> RecipientAttachment::partsFor(const Recipient& recipient, QList<QByteArray> shared) const
{
    if (!isSet())
        return shared;
    Result<QByteArray> own = partFor(recipient);
    if (!own)
        return own.failure();
    // An empty part stands for a row that names no file and must not become an attachment.
    if (!own->isEmpty())
        shared.append(std::move(own.value()));
    return shared;
}

Result<QByteArray> RecipientAttachment::partFor(const Recipient& recipient) const
{
    const QString value = recipient.fieldValue(field).value_or(QString());
    if (value.trimmed().isEmpty())
        return QByteArray();
    const Result<QString> file = fileFor(value);
    // The kind is handed on, so the caller can still tell a missing file from a refused one; only
    // the words gain the address and the value.
    if (!file)
        return Failure{file.failure().kind, Texts::tr("The own attachment of %1, \"%2\", %3.").arg(recipient.email, value, file.failure().message)};
    // Looked at again just now; the message names it as the list does.
    const Result<MimeAttachment> attachment = MimeAttachment::fromFile(pathFor(value));
    if (!attachment)
        return Failure{attachment.failure().kind, Texts::tr("The own attachment of %1, \"%2\", cannot be read: %3.")
                                                       .arg(recipient.email, QDir::toNativeSeparators(pathFor(value)),
                                                            attachment.failure().message)};
    return attachment->part;
}
