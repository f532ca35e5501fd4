#include "MailTransfer.h"

MailTransfer::MailTransfer(QObject* parent)
    : QObject(parent)
{
}

MailTransfer::~MailTransfer() = default;

void MailTransfer::CancelTransfer()
{
    if (!m_busy)
        return;
    ++m_generation;
    m_busy = false;
    m_input.setInputState(TransferInput::Idle);
}

bool MailTransfer::beginTransfer()
{
    if (m_busy) {
        m_input.setErrorText(tr("A transfer is already under way."));
        return false;
    }
    m_busy = true;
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
    const quint64 transfer = m_generation;
    m_input.setErrorText(reason);
    reportProgress(TransferInput::Failed);
    // A handler that cancelled the transfer gets no end notification.
    if (transfer == m_generation)
        endTransfer();
}

void MailTransfer::endTransfer()
{
    m_busy = false;
    emit TransferState(TransferEnded);
}
