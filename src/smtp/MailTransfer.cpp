/*
 * Keeps the count of messages under way and turns an engine's reports into signals. Each signal
 * goes out after the state it speaks of has been updated.
 */
#include "smtp/MailTransfer.h"

#include <algorithm>

MailTransfer::MailTransfer(QObject* parent)
    : QObject(parent)
{
}

MailTransfer::~MailTransfer() = default;

void MailTransfer::CancelTransfer()
{
    if (m_inFlight == 0)
        return;
    ++m_generation;
    m_inFlight = 0;
    m_input.setInputState(TransferInput::Idle);
}

bool MailTransfer::beginTransfer()
{
    if (m_inFlight > 0) {
        m_input.setErrorText(tr("A transfer is already under way."));
        return false;
    }
    m_inFlight = 1;
    m_input.setErrorText(QString());
    m_input.setInputState(TransferInput::Idle);
    return true;
}

void MailTransfer::reportProgress(TransferInput::State state)
{
    m_input.setInputState(state);
    emit InputProgress(&m_input);
}

void MailTransfer::failTransfer(const QString& reason)
{
    // Taken before the signal, because a directly connected handler may call CancelTransfer during
    // it, which raises the number.
    const quint64 transfer = m_generation;
    m_input.setErrorText(reason);
    reportProgress(TransferInput::Failed);
    // A handler that cancelled the transfer gets no end notification.
    if (transfer == m_generation)
        endTransfer();
}

void MailTransfer::endTransfer()
{
    // Lowered before the signal, so a handler already sees the place as free and may hand over the
    // next message.
    m_inFlight = std::max(0, m_inFlight - 1);
    emit TransferState(TransferEnded);
}

void MailTransfer::dropMessages(int count)
{
    m_inFlight = std::max(0, m_inFlight - count);
    emit MessagesDropped(count);
}
