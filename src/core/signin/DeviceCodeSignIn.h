#pragma once

#include "core/signin/AccountSignIn.h"
#include "core/signin/OAuthProvider.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Signing in on a computer where no browser can open (RFC 8628): the
// service gives a short code, the user enters it at an address on any
// device, and the program asks for the tokens until the user has done so.
class DeviceCodeSignIn : public QObject
{
    Q_OBJECT

public:
    DeviceCodeSignIn(OAuthProvider provider, QString clientId, QObject* parent = nullptr);
    ~DeviceCodeSignIn() override;

    void start();
    void cancel();
    QString error() const { return m_error; }

signals:
    // What the user is to do: open address and enter code.
    void codeReady(const QString& code, const QUrl& address);
    void finished(std::optional<AccountSignIn::Tokens> tokens);

private:
    void poll();
    void done(std::optional<AccountSignIn::Tokens> tokens, const QString& error = {});
    QNetworkReply* post(const QString& endpoint, const QByteArray& form);

    OAuthProvider m_provider;
    QString m_clientId;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_pollTimer;
    QString m_deviceCode;
    QString m_error;
    bool m_done = false;
};
