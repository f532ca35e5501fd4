/*
 * Keeps the state of one transfer at a time and tells listeners about it. beginTransfer claims the
 * busy flag, reportProgress and failTransfer pass on the state, and endTransfer releases the flag.
 */
#include "MailTransfer.h"

#include <QTimer>

MailTransfer::MailTransfer(QObject* parent)
    : QObject(parent)
{
}

MailTransfer::~MailTransfer() = default;

bool MailTransfer::TransmitMessage(const HeaderList& headers, const QString& body)
{
    Q_UNUSED(headers);
    Q_UNUSED(body);
    if (!beginTransfer())
        return false;
    const quint64 transfer = generation();
    // The failure is reported from the event loop, after the caller has its return value. The
    // captured number makes the callback do nothing if the transfer was cancelled meanwhile, even
    // if a new one has begun.
    QTimer::singleShot(0, this, [this, transfer] {
        if (transfer != generation() || !isBusy())
            return;
        failTransfer(tr("No mail transfer engine is available in this build."));
    });
    return true;
}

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
    // Cleared before the signal, because a handler may start the next transfer from inside it, as
    // BatchSender does.
    m_busy = false;
    emit TransferState(TransferEnded);
}
