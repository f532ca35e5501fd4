#pragma once

#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QUdpSocket>

// A small name server of the tests' own on a loopback address, port 53
// (the only port QDnsLookup asks; binding it needs root): it answers TXT,
// A, AAAA and MX questions from records it is given, says a name it does
// not hold does not exist, and leaves the names it is told to unanswered.
class DnsResponder : public QObject
{
    Q_OBJECT

public:
    enum Type : quint16 { A = 1, Mx = 15, Txt = 16, Aaaa = 28 };

    // Listens on a 127.x.y.z address of its own; false when it cannot.
    bool start();
    QHostAddress address() const { return m_socket.localAddress(); }

    void addTxt(const QString& name, const QByteArray& text) { m_records[{Txt, name.toLower()}] << text; }
    void addAddress(const QString& name, const QHostAddress& address);
    void addMx(const QString& name, quint16 preference, const QString& exchange);
    void silence(const QString& name) { m_silent << name.toLower(); }
    int questions() const { return m_questions; }

private:
    void onReadyRead();
    QByteArray answer(const QByteArray& query) const;

    QUdpSocket m_socket;
    QMap<QPair<quint16, QString>, QList<QByteArray>> m_records; // the record data, as on the wire
    QSet<QString> m_silent;
    int m_questions = 0;
};
