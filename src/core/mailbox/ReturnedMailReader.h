#pragma once

#include "core/mailbox/MailboxFinding.h"
#include "core/sending/Unsubscribe.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>

#include <optional>

// Reads a message from the sender's mailbox, with GMime, and says what it
// is about: delivery status notifications (RFC 3464, RFC 6533), complaint
// reports (RFC 5965), requests to the unsubscribe address, and common
// bounces in other shapes when they hold the original Message-Id.
// Anything else gives nothing. Bounded in depth and parts, so that a
// hostile message costs little.
class ReturnedMailReader
{
public:
    // The unsubscribe address and subject set in the program (the
    // List-Unsubscribe mailto), to recognise requests sent to it.
    explicit ReturnedMailReader(const Unsubscribe& unsubscribe = {});

    QList<MailboxFinding> read(const QByteArray& message) const;

private:
    std::optional<QRegularExpression> m_unsubscribeAddress; // none when no address is set
    std::optional<QRegularExpression> m_unsubscribeSubject; // none when any subject will do
};
