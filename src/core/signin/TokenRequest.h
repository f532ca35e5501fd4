#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

// One form posted to a sign-in service (a code, a refresh token or a
// device code for tokens), trusted no further than needed: a redirect is
// reported, never followed, since the form would go on to the address it
// names; the answer is read up to a few kilobytes' cap and no further; the
// whole exchange has a time limit.
class TokenRequest : public QObject
{
    Q_OBJECT

public:
    // A token answer is a few kilobytes; this is many times that.
    static constexpr qint64 LargestAnswer = 64 * 1024;

    struct Answer
    {
        int status = 0;     // the HTTP status; 0: none came
        QJsonObject json;   // the answer's object, when it was one
        QString failure;    // why no usable answer came, in words; empty when one did
    };

    explicit TokenRequest(QNetworkAccessManager* network, QObject* parent = nullptr);
    ~TokenRequest() override;

    void post(const QString& endpoint, const QList<std::pair<QString, QString>>& fields);
    // Nothing more comes of the request.
    void abort();

signals:
    void finished(const TokenRequest::Answer& answer);

private:
    void read();
    void finish();

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_tooLarge = false;
};
