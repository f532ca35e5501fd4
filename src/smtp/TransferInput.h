#pragma once

#include "smtp/HeaderList.h"
#include "smtp/SmtpFailureKind.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <utility>

// The message-input object of the transfer component: the header collection
// of the next message and the state of the transfer under way.
class TransferInput
{
public:
    enum State : std::int32_t {
        Idle = 0,
        Connecting = 1,
        Sending = 2,
        // The message's commands (MAIL, RCPT, DATA) have gone out, and its
        // content follows as soon as the server agrees: from here on the
        // server may come to accept the message even if no reply reaches the
        // program. Reported synchronously, before any content is written.
        WritingContent = 3,
        Failed = 4,
    };

    // What kind of failure ended the last transfer.
    enum class Failure {
        None,
        // The connection could not be made or kept before the message was
        // under way: connecting, TLS, sign-in, or a server closing.
        Connection,
        // The server refused this message (its sender, recipient or
        // content), or it could not be built for this recipient.
        Refused,
        // The content was written but its reply never came: the message
        // may or may not have been delivered.
        Unanswered,
    };

    // What goes with the next message besides its text: an HTML
    // alternative, the parts it refers to (pictures), and attachment parts,
    // all encoded once for a batch (MimeAttachment::part). They stay until
    // they are set again.
    void setAlternativeHtml(const QString& html) { m_html = html; }
    QString AlternativeHtml() const { return m_html; }
    void setAttachmentParts(const QList<QByteArray>& parts) { m_attachments = parts; }
    const QList<QByteArray>& AttachmentParts() const { return m_attachments; }
    // The parts of the next message alone (a recipient's own file), after
    // the shared ones: the message takes them when it is handed over, so a
    // file is never held on for the message after it.
    void setOwnParts(const QList<QByteArray>& parts) { m_own = parts; }
    QList<QByteArray> takeOwnParts() { return std::exchange(m_own, {}); }
    void setRelatedParts(const QList<QByteArray>& parts) { m_related = parts; }
    const QList<QByteArray>& RelatedParts() const { return m_related; }

    HeaderList& HeaderCollection() { return m_headers; }
    const HeaderList& HeaderCollection() const { return m_headers; }

    std::int32_t InputState() const { return m_state; }
    void setInputState(std::int32_t state) { m_state = state; }

    // Why the last transfer failed, in words a user can act on.
    QString ErrorText() const { return m_errorText; }
    void setErrorText(const QString& text) { m_errorText = text; }

    // The server's last reply of the transfer (0 when none came), its
    // enhanced status code and its whole text, e.g. 550, "5.1.1" and
    // "550 5.1.1 User unknown". After a success it is the reply to the
    // message's end, which usually names the server's queue id.
    int ReplyCode() const { return m_replyCode; }
    QString EnhancedStatusCode() const { return m_enhancedCode; }
    QString ReplyText() const { return m_replyText; }
    void setReply(int code, const QString& enhanced, const QString& text = QString())
    {
        m_replyCode = code;
        m_enhancedCode = enhanced;
        m_replyText = text;
    }

    Failure FailureKind() const { return m_failure; }
    void setFailureKind(Failure failure) { m_failure = failure; }
    // For a Connection failure: which step of the connection failed.
    SmtpFailureKind ConnectionFailure() const { return m_connectionFailure; }
    void setConnectionFailure(SmtpFailureKind kind) { m_connectionFailure = kind; }

private:
    HeaderList m_headers;
    QString m_html;
    QList<QByteArray> m_attachments;
    QList<QByteArray> m_own;
    QList<QByteArray> m_related;
    std::int32_t m_state = Idle;
    QString m_errorText;
    int m_replyCode = 0;
    QString m_enhancedCode;
    QString m_replyText;
    Failure m_failure = Failure::None;
    SmtpFailureKind m_connectionFailure = SmtpFailureKind::None;
};
