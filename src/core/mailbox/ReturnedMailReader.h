#pragma once

#include "core/mailbox/MailboxFinding.h"
#include "core/mailbox/TemplateMatcher.h"
#include "core/composing/Unsubscribe.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Reads a message from the sender's mailbox, with GMime, and says what it
// is about: delivery status notifications (RFC 3464, RFC 6533), complaint
// reports (RFC 5965), requests to the unsubscribe address, and common
// bounces in other shapes when they hold the original Message-Id.
// Anything else gives nothing. Bounded in depth and parts, and its own
// scans of the text are single passes, so that a hostile message costs
// little; it keeps no state while reading, so it may read on any thread.
class ReturnedMailReader
{
public:
    // The unsubscribe address and subject set in the program (the
    // List-Unsubscribe mailto), to recognise requests sent to it.
    explicit ReturnedMailReader(const Unsubscribe& unsubscribe = {});

    QList<MailboxFinding> read(const QByteArray& message) const;

private:
    QList<MailboxFinding> readWhole(const QByteArray& message) const;

    std::optional<TemplateMatcher> m_unsubscribeAddress; // none when no address is set
    std::optional<TemplateMatcher> m_unsubscribeSubject; // none when any subject will do
};
