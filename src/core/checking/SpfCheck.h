#pragma once

#include "core/checking/DnsResolver.h"
#include "core/checking/SpfRecord.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Whether a domain's SPF record lets the addresses of the server the user
// sends through send its mail (RFC 7208 check_host), following include:
// and redirect= within the limit of ten look-ups. Each address is judged
// on its own; the server passes when every one of its addresses does.
class SpfCheck : public QObject
{
    Q_OBJECT

public:
    enum class Result { None, Neutral, Pass, Fail, SoftFail, TempError, PermError };
    struct AddressResult
    {
        QHostAddress address;
        Result result = Result::None;
        QString reason; // for an error: what went wrong
    };
    struct Verdict
    {
        Result result = Result::None; // the worst over the addresses
        QString record;               // the domain's own record, as published
        QString reason;
        QList<AddressResult> addresses;
    };
    static constexpr int LookupLimit = 10;

    explicit SpfCheck(DnsResolver& resolver, QObject* parent = nullptr);

    // finished() follows, never from inside this call.
    void start(const QString& domain, const QList<QHostAddress>& addresses);

signals:
    void finished(const SpfCheck::Verdict& verdict);

private:
    using Then = std::function<void(Result, const QString& reason)>;
    struct Run;
    void nextAddress();
    void evaluate(const QString& domain, int depth, Then then);
    void step(std::shared_ptr<Run> run, qsizetype index);
    void addressesOf(const QString& name, std::function<void(const DnsResolver::Answer&)> then);
    // The addresses of each name in turn, gathered into one answer.
    void collect(std::shared_ptr<QStringList> names, std::shared_ptr<DnsResolver::Answer> seen,
                 std::function<void(const DnsResolver::Answer&)> judge);
    bool countLookup();

    DnsResolver& m_resolver;
    QString m_domain;
    QList<QHostAddress> m_pending;
    QHostAddress m_address;
    int m_lookups = 0;
    Verdict m_verdict;
};
