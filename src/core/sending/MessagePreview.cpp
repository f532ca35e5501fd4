/*
 * Builds what the user sees of a message before it goes. text() lets the real builder judge the
 * headers and body, then writes a readable version from the undecoded HeaderList, or the builder's
 * error as a sentence. show() takes that text as its raw view, adds the separate fields, and
 * rewrites the content headers when HTML or attachments will change the structure.
 */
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

MessagePreview::Shown MessagePreview::show(const HeaderList& headers, const QString& body, const QString& html,
                                           bool withAttachments, const QDateTime& now)
{
    Shown shown;
    shown.plain = body;
    shown.html = html;
    shown.from = headers.value(QStringLiteral("From")).trimmed();
    shown.to = headers.value(QStringLiteral("To")).trimmed();
    shown.subject = headers.value(QStringLiteral("Subject")).trimmed();
    QString raw = text(headers, body, now);
    // text() returns an error and a message alike as a plain string, so the build is repeated here
    // to tell which of the two raw holds.
    const SmtpMessageBuilder::Result built = SmtpMessageBuilder::build(headers, body, now);
    if (!built.message) {
        shown.problem = raw;
        shown.raw = raw;
        return shown;
    }
    // The parts are put together on the way out: say which structure goes.
    QString structure;
    if (withAttachments)
        structure = html.isEmpty() ? QStringLiteral("multipart/mixed (the text and the attachments)")
                                   : QStringLiteral("multipart/mixed (multipart/alternative: the plain text and HTML; the attachments)");
    else if (!html.isEmpty())
        structure = QStringLiteral("multipart/alternative (the plain text and HTML)");
    if (!structure.isEmpty()) {
        // The first blank line ends the headers. Only what stands before it is rewritten, so a
        // body line that begins with "Content-Type:" stays as it is; mid(end) brings the blank
        // line back.
        const qsizetype end = raw.indexOf(QStringLiteral("\n\n"));
        QStringList lines = raw.left(end).split(u'\n');
        QStringList kept;
        for (const QString& line : lines) {
            // A Content-Length given for the plain body alone would no longer fit a multipart
            // message, so it is dropped.
            if (line.startsWith(QLatin1String("Content-Type:"), Qt::CaseInsensitive))
                kept << QStringLiteral("Content-Type: ") + structure;
            else if (!line.startsWith(QLatin1String("Content-Length:"), Qt::CaseInsensitive))
                kept << line;
        }
        raw = kept.join(u'\n') + raw.mid(end);
    }
    shown.raw = raw;
    return shown;
}
