#pragma once

#include "smtp/MailTransfer.h"

#include <QList>
#include <QStringList>

// A transfer component driven by the test: it records what it is given and
// sends the notifications the test asks for.
class ScriptedTransfer : public MailTransfer
{
public:
    struct Message
    {
        QString host;
        std::int32_t port = 0;
        HeaderList headers;
        QString body;
    };

    using MailTransfer::MailTransfer;

    bool TransmitMessage(const HeaderList& headers, const QString& body) override
    {
        if (refuseNext) {
            refuseNext = false;
            MessageInput()->setErrorText(QStringLiteral("refused by the test"));
            return false;
        }
        if (!beginTransfer())
            return false;
        messages.append(Message{ServerHost(), ServerPort(), headers, body});
        return true;
    }

    void CancelTransfer() override
    {
        ++cancels;
        MailTransfer::CancelTransfer();
    }

    void progress(TransferInput::State state) { reportProgress(state); }
    void fail(const QString& reason) { failTransfer(reason); }
    // A failure of the given kind, with the server's reply when it had one.
    void fail(TransferInput::Failure kind, int code, const QString& enhanced, const QString& reason)
    {
        MessageInput()->setReply(code, enhanced, code ? QString::number(code) + ' ' + enhanced + " " + reason : QString());
        MessageInput()->setFailureKind(kind);
        failTransfer(reason);
    }
    void end() { endTransfer(); }
    // The notifications of a message that went through, with the
    // server's reply to its end.
    void succeed()
    {
        progress(TransferInput::Connecting);
        progress(TransferInput::Sending);
        progress(TransferInput::WritingContent);
        MessageInput()->setReply(250, "2.0.0", "250 2.0.0 Ok: queued as Q" + QString::number(messages.size()));
        MessageInput()->setFailureKind(TransferInput::Failure::None);
        end();
    }

    QList<Message> messages;
    int cancels = 0;
    bool refuseNext = false;
};
