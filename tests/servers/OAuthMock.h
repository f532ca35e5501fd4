#pragma once

#include "core/signin/OAuthProvider.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QUrl>

// The mock authorization server of tests/servers/oauth_server.py, for one
// test, on loopback; access tokens live `lifetime` seconds.
class OAuthMock
{
public:
    explicit OAuthMock(int lifetime = 3600, const QString& clientId = QStringLiteral("vardelo-test"));
    ~OAuthMock();

    quint16 port() const { return m_port; }
    QString url(const char* path) const;
    // A service of the kind "Other" with the mock's addresses.
    OAuthProvider provider() const;
    // A form post; the answer's status (0: none came).
    int post(const char* path, const QByteArray& form);
    // Whether the server counts this access token live now.
    bool live(const QString& accessToken);
    void revoke(const QString& refreshToken);
    // Every later answer at path (/token, /devicecode) hostile: kind and
    // value as oauth_server.py's /hostile takes them.
    bool hostile(const char* path, const char* kind, const QByteArray& value = {});
    // Bytes of the last never-ending answer written before the client
    // stopped reading; -1 when it was all sent (or none was asked for).
    qint64 hugeSent();

private:
    QProcess m_process;
    QNetworkAccessManager m_network;
    quint16 m_port = 0;
};

// The user's browser: opens the address, and allows (or denies) at the
// service's form.
class TestBrowser
{
public:
    QString consent = QStringLiteral("yes");
    QString stateInstead; // when set, the answer comes back with this state
    void open(const QUrl& address);
    // What the program's listener answered the browser with.
    int answerStatus = 0;
    QByteArray answerPage;

private:
    QByteArray get(const QUrl& url, int* status = nullptr);
    QNetworkAccessManager m_network;
};
