#include "core/composing/MessagePreview.h"

#include "smtp/SmtpMessageBuilder.h"

#include <QCoreApplication>

namespace {

// The header lines as they go out; with a structure, the Content-Type line
// names it (the parts are put together on the way out) and the text part's
// own length goes.
QString headerText(const HeaderList& headers, const QDateTime& now, const QString& structure)
{
    QString text;
    for (const HeaderList::Header& header : headers.entries()) {
        // Empty fields are left out on the wire, but for an empty subject.
        if (header.value.trimmed().isEmpty() && header.name.compare(QLatin1String("Subject"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = header.value.trimmed();
        if (!structure.isEmpty()) {
            if (header.name.compare(QLatin1String("Content-Length"), Qt::CaseInsensitive) == 0)
                continue;
            if (header.name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0)
                value = structure;
        }
        text += header.name + QStringLiteral(": ") + value + QLatin1Char('\n');
    }
    text += QStringLiteral("Date: ") + QString::fromLatin1(SmtpMessageBuilder::dateField(now)) + QLatin1Char('\n');
    text += QStringLiteral("MIME-Version: 1.0\n\n");
    return text;
}

QString cannotBeSent(const Result<SmtpMessage>& built)
{
    return QCoreApplication::translate("MessagePreview", "This message cannot be sent: %1").arg(built.message());
}

} // namespace

QString MessagePreview::text(const HeaderList& headers, const QString& body, const QDateTime& now)
{
    const Result<SmtpMessage> built = SmtpMessageBuilder::build(headers, body, now);
    if (!built.ok())
        return cannotBeSent(built);
    return headerText(headers, now, QString()) + body;
}

MessagePreview::Shown MessagePreview::show(const HeaderList& headers, const QString& body, const QString& html,
                                           bool withAttachments, const QDateTime& now,
                                           const QList<MessagePictures::Picture>& pictures)
{
    Shown shown;
    shown.plain = body;
    shown.html = html;
    if (!html.isEmpty())
        shown.pictures = pictures;
    shown.from = headers.value(QStringLiteral("From")).trimmed();
    shown.to = headers.value(QStringLiteral("To")).trimmed();
    shown.subject = headers.value(QStringLiteral("Subject")).trimmed();
    const Result<SmtpMessage> built = SmtpMessageBuilder::build(headers, body, now);
    if (!built.ok()) {
        shown.problem = cannotBeSent(built);
        shown.raw = shown.problem;
        return shown;
    }
    const QString formatted = shown.pictures.isEmpty()
        ? QStringLiteral("HTML")
        : QCoreApplication::translate("MessagePreview", "multipart/related: HTML and its pictures");
    QString structure;
    if (withAttachments)
        structure = html.isEmpty()
            ? QCoreApplication::translate("MessagePreview", "multipart/mixed (the text and the attachments)")
            : QCoreApplication::translate("MessagePreview",
                                          "multipart/mixed (multipart/alternative: the plain text and %1; the attachments)")
                  .arg(formatted);
    else if (!html.isEmpty())
        structure = QCoreApplication::translate("MessagePreview", "multipart/alternative (the plain text and %1)").arg(formatted);
    shown.raw = headerText(headers, now, structure) + body;
    return shown;
}
