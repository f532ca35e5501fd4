#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The look-ups the sending check makes, behind a small interface so that
// its rules are tried without a network.
class DnsResolver
{
public:
    enum class Type { Txt, A, Aaaa, Mx };
    struct Answer
    {
        enum class Status { Found, NoRecord, Failed };
        Status status = Status::Failed;
        QStringList texts;          // TXT: each record's strings joined
        QList<QHostAddress> addresses; // A, AAAA
        QStringList names;          // MX: the exchanges, by preference
        QString error;              // why a look-up failed
    };
    using Done = std::function<void(const Answer&)>;

    virtual ~DnsResolver() = default;
    // done is called once, never from inside this call, and not after
    // context is gone.
    virtual void lookUp(Type type, const QString& name, QObject* context, Done done) = 0;
};
