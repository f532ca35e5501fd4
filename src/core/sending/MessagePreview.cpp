#include "core/sending/MessagePreview.h"

#include "smtp/SmtpMessageBuilder.h"

QString MessagePreview::text(const HeaderList& headers, const QString& body, const QDateTime& now)
{
    const SmtpMessageBuilder::Result built = SmtpMessageBuilder::build(headers, body, now);
    if (!built.message)
        return QStringLiteral("This message cannot be sent: %1").arg(built.error);
    QString text;
    for (const HeaderList::Header& header : headers.entries()) {
        // Empty fields are left out on the wire, but for an empty subject.
        if (header.value.trimmed().isEmpty() && header.name.compare(QLatin1String("Subject"), Qt::CaseInsensitive) != 0)
            continue;
        text += header.name + QStringLiteral(": ") + header.value.trimmed() + QLatin1Char('\n');
    }
    text += QStringLiteral("Date: ") + QString::fromLatin1(SmtpMessageBuilder::dateField(now)) + QLatin1Char('\n');
    text += QStringLiteral("MIME-Version: 1.0\n\n");
    return text + body;
}
