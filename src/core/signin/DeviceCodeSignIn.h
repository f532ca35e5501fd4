#pragma once

#include "core/signin/AccountSignIn.h"
#include "core/signin/OAuthProvider.h"
#include "core/signin/TokenRequest.h"

#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// Signing in on a computer where no browser can open (RFC 8628): the
// service gives a short code, the user enters it at an address on any
// device, and the program asks for the tokens until the user has done so
// or the code has expired. The service's pace is taken within bounds.
class DeviceCodeSignIn : public QObject
{
    Q_OBJECT

public:
    // The pace of asking, whatever the service says: at least a second,
    // at most five minutes; five seconds when it says nothing (RFC 8628 3.2).
    static constexpr std::chrono::seconds ShortestInterval{1};
    static constexpr std::chrono::seconds LongestInterval{300};
    static constexpr std::chrono::seconds UsualInterval{5};
    // How long a code lives: what the service says, at most a day;
    // fifteen minutes when it says nothing.
    static constexpr std::chrono::seconds ShortestLife{1};
    static constexpr std::chrono::seconds LongestLife{24 * 3600};
    static constexpr std::chrono::seconds UsualLife{900};

    DeviceCodeSignIn(OAuthProvider provider, QString clientId, QObject* parent = nullptr);
    ~DeviceCodeSignIn() override;

    void start();
    void cancel();
    QString error() const { return m_error; }
    // While the user is to enter the code: how often the service is asked,
    // and when the code runs out (UTC).
    std::chrono::seconds pollInterval() const { return m_interval; }
    QDateTime expires() const { return m_expires; }

    // A value of the service's in seconds, taken within [shortest, longest];
    // usual when it is missing or no number.
    static std::chrono::seconds secondsWithin(const QJsonValue& value, std::chrono::seconds usual, std::chrono::seconds shortest,
                                              std::chrono::seconds longest);

signals:
    // What the user is to do: open address and enter code.
    void codeReady(const QString& code, const QUrl& address);
    void finished(std::optional<AccountSignIn::Tokens> tokens);

private:
    void codeCame(const TokenRequest::Answer& answer);
    void poll();
    void pollAnswered(const TokenRequest::Answer& answer);
    // The next poll, never past the code's end.
    void pollLater();
    void done(std::optional<AccountSignIn::Tokens> tokens, const QString& error = {});

    OAuthProvider m_provider;
    QString m_clientId;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<TokenRequest> m_request;
    QTimer m_pollTimer;
    QString m_deviceCode;
    std::chrono::seconds m_interval = UsualInterval;
    QDateTime m_expires;
    bool m_polling = false;
    QString m_error;
    bool m_done = false;
};
