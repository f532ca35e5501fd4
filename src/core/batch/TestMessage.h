#pragma once

#include "base/Result.h"

#include "smtp/HeaderList.h"
#include "smtp/SmtpSecurity.h"

#include <QObject>
#include <QString>

class SmtpTransfer;

// Send Test: one message to the user's own address, on a transfer
// component of its own, apart from the batch and its log.
class TestMessage : public QObject
{
    Q_OBJECT

public:
    explicit TestMessage(QObject* parent = nullptr);

    bool isBusy() const;
    // Hands the message over; a failure when the component cannot even take
    // it. ended() follows otherwise.
    Result<> send(const QString& host, int port, const SmtpSecurity& security, const HeaderList& headers,
                  const QString& body, const QString& html = QString(), const QList<QByteArray>& attachmentParts = {},
                  const QList<QByteArray>& pictureParts = {});

signals:
    void ended(bool ok, const QString& reason);

private:
    SmtpTransfer* m_transfer; // child
    QString m_failure;
};
