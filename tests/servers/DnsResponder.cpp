/*
 * Answers DNS questions over UDP from records stored in wire form under their type and lower-case
 * name. Once start() has bound the socket, its readyRead signal makes onReadyRead() drain the
 * waiting datagrams and send back what answer() builds. An empty array from answer() means that no
 * reply goes out.
 */
#include "DnsResponder.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

void put16(QByteArray& out, quint16 value)
{
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xff);
}

// Puts a length byte before each label and a zero byte at the end: "mx.test" becomes 2 m x 4 t e s
// t 0. Empty parts are skipped, so a trailing dot changes nothing.
QByteArray encodeName(const QString& name)
{
    QByteArray out;
    for (const QString& label : name.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        const QByteArray l = label.toLatin1();
        out += static_cast<char>(l.size());
        out += l;
    }
    return out + '\0';
}

} // namespace

bool DnsResponder::start()
{
    auto* random = QRandomGenerator::global();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const quint32 host = (127u << 24) | (random->bounded(1, 255) << 16) | (random->bounded(1, 255) << 8)
            | random->bounded(2, 254);
        if (m_socket.bind(QHostAddress(host), 53)) {
            connect(&m_socket, &QUdpSocket::readyRead, this, &DnsResponder::onReadyRead);
            return true;
        }
    }
    return false;
}

void DnsResponder::addAddress(const QString& name, const QHostAddress& address)
{
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        QByteArray data(4, '\0');
        qToBigEndian(address.toIPv4Address(), data.data());
        m_records[{A, name.toLower()}] << data;
    } else {
        const Q_IPV6ADDR v6 = address.toIPv6Address();
        m_records[{Aaaa, name.toLower()}] << QByteArray(reinterpret_cast<const char*>(v6.c), 16);
    }
}

void DnsResponder::addMx(const QString& name, quint16 preference, const QString& exchange)
{
    QByteArray data;
    put16(data, preference);
    m_records[{Mx, name.toLower()}] << data + encodeName(exchange);
}

void DnsResponder::onReadyRead()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        // Counted before answer() decides, so silenced and malformed questions count too.
        ++m_questions;
        const QByteArray reply = answer(datagram.data());
        if (!reply.isEmpty())
            // From the bound address: a reply through the packet info of
            // the question could leave from 127.0.0.1 and be dropped.
            m_socket.writeDatagram(reply, datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
    }
}

QByteArray DnsResponder::answer(const QByteArray& query) const
{
    if (query.size() < 17)
        return {};
    // The question: labels from byte 12, then type and class.
    qsizetype pos = 12;
    QStringList labels;
    while (pos < query.size() && query.at(pos) != 0) {
        const int length = static_cast<unsigned char>(query.at(pos));
        labels << QString::fromLatin1(query.mid(pos + 1, length));
        pos += length + 1;
    }
    // pos stands on the name's zero byte, with 4 bytes of type and class after it. For "a.b" that
    // is byte 16, so the query needs at least 21 bytes.
    if (pos + 5 > query.size())
        return {};
    const QString name = labels.join(QLatin1Char('.')).toLower();
    const quint16 type = qFromBigEndian<quint16>(query.constData() + pos + 1);
    const QByteArray question = query.mid(12, pos + 5 - 12);
    if (m_silent.contains(name))
        return {};
    // A name held under another type is still known: asking A for a name with only an MX record
    // gives no error and no answers, not "no such name".
    bool known = false;
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it)
        known = known || it.key().second == name;
    const QList<QByteArray> records = m_records.value({type, name});
    QByteArray out = query.left(2); // the id
    // A response, recursion available; "no such name" for a name not held.
    put16(out, 0x8180 | (known ? 0 : 3));
    put16(out, 1);
    put16(out, static_cast<quint16>(records.size()));
    put16(out, 0);
    put16(out, 0);
    out += question;
    for (const QByteArray& data : records) {
        put16(out, 0xc00c); // the name, as in the question
        put16(out, type);
        put16(out, 1);
        out += QByteArray("\0\0\0\x3c", 4); // a minute
        QByteArray rdata = data;
        if (type == Txt) {
            // Strings of at most 255 bytes each.
            rdata.clear();
            // The i == 0 test gives an empty text its one string of length 0. A text of 300 bytes
            // becomes strings of 255 and 45, 302 bytes with their length bytes.
            for (qsizetype i = 0; i < data.size() || i == 0; i += 255) {
                const QByteArray part = data.mid(i, 255);
                rdata += static_cast<char>(part.size());
                rdata += part;
            }
        }
        put16(out, static_cast<quint16>(rdata.size()));
        out += rdata;
    }
    return out;
}
