/*
 * Asks one DNS question through QDnsLookup and turns the reply into an Answer for the caller's
 * callback. A look-up and a timer run side by side, and both end in the same finish step, which
 * lets just the first of them answer. The reply's records go into texts, names or addresses
 * according to the type asked for, and a reply without any becomes NoRecord.
 */
#include "core/checking/QtDnsResolver.h"

#include <QCoreApplication>
#include <QDnsLookup>
#include <QPointer>
#include <QTimer>

#include <memory>

void QtDnsResolver::lookUp(Type type, const QString& name, QObject* context, Done done)
{
    QDnsLookup::Type qtType = QDnsLookup::TXT;
    switch (type) {
    case Type::Txt: qtType = QDnsLookup::TXT; break;
    case Type::A: qtType = QDnsLookup::A; break;
    case Type::Aaaa: qtType = QDnsLookup::AAAA; break;
    case Type::Mx: qtType = QDnsLookup::MX; break;
    }
    // The context owns the look-up, and the look-up owns its timer. If the context is destroyed
    // first, both go with it and done is not called.
    auto* lookup = new QDnsLookup(qtType, name, context);
    if (!m_nameserver.isNull())
        lookup->setNameserver(m_nameserver);
    auto* timer = new QTimer(lookup);
    timer->setSingleShot(true);
    // Whichever comes first answers; the other finds nothing left to do.
    auto answered = std::make_shared<bool>(false);
    auto finish = [lookup, done, answered, name](const Answer& answer) {
        if (std::exchange(*answered, true))
            return;
        // This runs inside a signal of the look-up or of its timer, so the object may go only once
        // control is back in the event loop.
        lookup->deleteLater();
        done(answer);
    };
    QObject::connect(timer, &QTimer::timeout, lookup, [lookup, finish, name] {
        // abort() makes the look-up emit finished() with OperationCancelledError. The slot below
        // returns on that error, which leaves the answer to this one.
        lookup->abort();
        Answer answer;
        answer.error = QCoreApplication::translate("QtDnsResolver", "the name server did not answer in time for %1")
                           .arg(name);
        finish(answer);
    });
    QObject::connect(lookup, &QDnsLookup::finished, lookup, [lookup, finish, type] {
        Answer answer;
        switch (lookup->error()) {
        case QDnsLookup::NoError:
            answer.status = Answer::Status::Found;
            break;
        case QDnsLookup::NotFoundError:
        // Qt 6.4 reports a name that exists without records of the type
        // (NODATA: a domain with an address and no TXT) as an invalid reply.
        case QDnsLookup::InvalidReplyError:
            answer.status = Answer::Status::NoRecord;
            break;
        case QDnsLookup::OperationCancelledError:
            return; // the time limit's doing: already answered
        default:
            answer.status = Answer::Status::Failed;
            answer.error = lookup->errorString();
            break;
        }
        if (type == Type::Txt) {
            for (const QDnsTextRecord& record : lookup->textRecords()) {
                QByteArray joined;
                for (const QByteArray& part : record.values())
                    joined += part;
                answer.texts << QString::fromUtf8(joined);
            }
        } else if (type == Type::Mx) {
            // Qt gives them in the order of preference already.
            for (const QDnsMailExchangeRecord& record : lookup->mailExchangeRecords())
                answer.names << record.exchange();
        } else {
            for (const QDnsHostAddressRecord& record : lookup->hostAddressRecords())
                answer.addresses << record.value();
        }
        // A reply without error can still hold no record of the type; callers may then rely on
        // Found meaning at least one entry.
        if (answer.status == Answer::Status::Found && answer.texts.isEmpty() && answer.names.isEmpty()
            && answer.addresses.isEmpty())
            answer.status = Answer::Status::NoRecord;
        finish(answer);
    });
    timer->start(m_timeoutMs);
    lookup->lookup();
}
