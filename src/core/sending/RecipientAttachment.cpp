/*
 * Finds, checks and encodes the file that a list field names for each recipient. check() goes
 * through all rows before a batch and gathers counts and a limited list of problems, which
 * problemText() words for the user; partsFor() adds the recipient's own part to the shared ones at
 * sending time. Both ways resolve names with pathFor() and judge files with problemOf(), so a file
 * that has vanished since the check still gives a failure.
 */
#include "core/sending/RecipientAttachment.h"

#include "core/recipients/RecipientRows.h"
#include "smtp/MimeAttachment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("RecipientAttachment", text);
}

// Why the file cannot go, or nothing when it can.
QString problemOf(const QString& path)
{
    // Callers sort out blank values first, so an empty path here can only mean that pathFor()
    // refused the name.
    if (path.isEmpty())
        return tr("the name leads out of the folder for attachments");
    const QFileInfo info(path);
    if (!info.exists())
        return tr("not found (%1)").arg(QDir::toNativeSeparators(path));
    if (!info.isFile())
        return tr("not a file (%1)").arg(QDir::toNativeSeparators(path));
    if (!info.isReadable())
        return tr("cannot be read (%1)").arg(QDir::toNativeSeparators(path));
    return {};
}

} // namespace

// An absolute path is taken as given; a relative one must stay below the folder. With the folder
// "/data/att", "a.pdf" gives "/data/att/a.pdf", while "../b.pdf" cleans to "/data/b.pdf" and gives
// an empty string. A blank value gives an empty string too, so callers that must tell the two
// apart test the value first.
QString RecipientAttachment::pathFor(const QString& valueGiven) const
{
    const QString value = valueGiven.trimmed();
    if (value.isEmpty())
        return {};
    const QString given = QDir::fromNativeSeparators(value);
    if (QDir::isAbsolutePath(given))
        return QDir::cleanPath(given);
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + given);
    // The closing slash keeps a sibling such as "/data/att2" from passing as inside "/data/att". A
    // root folder already ends with one.
    const QString inside = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return path.startsWith(inside) ? path : QString();
}

QString RecipientAttachment::pathFor(const Recipient& recipient) const
{
    return pathFor(recipient.fieldValue(field).value_or(QString()));
}

RecipientAttachment::Check RecipientAttachment::check(const RecipientRows& rows, int most) const
{
    Check out;
    const QStringList& names = rows.fieldNames();
    qsizetype index = -1;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(field.trimmed(), Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0) {
        out.fieldKnown = false;
        return out;
    }
    // The further fields start at column 3, so the second of them (index 1) is column 4.
    const int column = 3 + static_cast<int>(index);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString value = rows.field(row, column).toString();
        if (value.trimmed().isEmpty()) {
            ++out.without;
            continue;
        }
        const QString path = pathFor(value);
        const QString why = problemOf(path);
        if (why.isEmpty()) {
            ++out.files;
            const qint64 size = QFileInfo(path).size();
            // Of files equal in size, the first keeps its name here.
            if (size > out.largest) {
                out.largest = size;
                out.largestName = QFileInfo(path).fileName();
            }
            continue;
        }
        // Every problem is counted, but only the first "most" are kept with their details;
        // problemText() works out the rest from the difference.
        ++out.problemCount;
        if (out.problems.size() < most)
            out.problems << Problem{static_cast<int>(row + 1), rows.email(row).toString(), value, why};
    }
    return out;
}

QString RecipientAttachment::problemText(const Check& check, const QString& field)
{
    const QLocale locale;
    QString text = check.problemCount == 1
                       ? tr("1 recipient's own attachment (field \"%1\") cannot be used, so nothing was sent:")
                             .arg(field)
                       : tr("%1 recipients' own attachments (field \"%2\") cannot be used, so nothing was sent:")
                             .arg(locale.toString(static_cast<qint64>(check.problemCount)), field);
    // All four values go in with one arg() call, so a "%1" inside a file name is not taken for a
    // placeholder.
    for (const Problem& p : check.problems)
        text += tr("\n• Row %1, %2: \"%3\" %4").arg(locale.toString(p.position), p.email, p.value, p.why);
    // With 12 problems counted and 10 listed, this adds "and 2 more".
    if (check.problemCount > check.problems.size())
        text += tr("\n• and %1 more").arg(locale.toString(static_cast<qint64>(check.problemCount - check.problems.size())));
    return text + tr("\n\nCorrect the names on the Recipients page, put the files in place, or choose another folder "
                     "with Attachment per Recipient... in the Mailing menu of the Mail page.");
}

Result<QList<QByteArray>> RecipientAttachment::partsFor(const Recipient& recipient, QList<QByteArray> shared) const
{
    if (!isSet())
        return shared;
    Result<QByteArray> own = partFor(recipient);
    if (!own)
        return own.failure();
    // Empty bytes are partFor()'s way of saying that the recipient has no attachment of their own;
    // the shared parts then go alone, and it is no failure.
    if (!own->isEmpty())
        shared.append(std::move(own.value()));
    return shared;
}

Result<QByteArray> RecipientAttachment::partFor(const Recipient& recipient) const
{
    const QString value = recipient.fieldValue(field).value_or(QString());
    if (value.trimmed().isEmpty())
        return QByteArray();
    const QString path = pathFor(value);
    const QString why = problemOf(path);
    if (!why.isEmpty())
        return Failure{Failure::Kind::Missing, tr("The own attachment of %1, \"%2\", %3.").arg(recipient.email, value, why)};
    const Result<MimeAttachment> attachment = MimeAttachment::fromFile(path);
    if (!attachment)
        return Failure{attachment.failure().kind, tr("The own attachment of %1, \"%2\", cannot be read: %3.")
                                                       .arg(recipient.email, QDir::toNativeSeparators(path),
                                                            attachment.failure().message)};
    return attachment->part;
}
