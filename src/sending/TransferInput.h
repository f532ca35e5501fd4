#pragma once

#include "HeaderList.h"

#include <QString>
#include <cstdint>

// The message-input object of the transfer component: the header collection
// of the next message and the state of the transfer under way.
class TransferInput
{
public:
    enum State : std::int32_t {
        Idle = 0,
        Connecting = 1,
        Sending = 2,
        Failed = 4,
    };

    HeaderList& HeaderCollection() { return m_headers; }
    const HeaderList& HeaderCollection() const { return m_headers; }

    std::int32_t InputState() const { return m_state; }
    void setInputState(std::int32_t state) { m_state = state; }

    // Why the last transfer failed, in words a user can act on.
    QString ErrorText() const { return m_errorText; }
    void setErrorText(const QString& text) { m_errorText = text; }

    // The server's last reply of a failed transfer (0 when none came) and
    // its enhanced status code, e.g. 550 and "5.1.1".
    int ReplyCode() const { return m_replyCode; }
    QString EnhancedStatusCode() const { return m_enhancedCode; }
    void setReply(int code, const QString& enhanced)
    {
        m_replyCode = code;
        m_enhancedCode = enhanced;
    }

private:
    HeaderList m_headers;
    std::int32_t m_state = Idle;
    QString m_errorText;
    int m_replyCode = 0;
    QString m_enhancedCode;
};
