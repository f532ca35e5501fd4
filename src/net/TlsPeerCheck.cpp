#include "net/TlsPeerCheck.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHostAddress>
#include <QLocale>
#include <QMultiMap>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>

namespace {

// RFC 6125: a reference identity against one DNS-ID, with a wildcard only
// as the whole left-most label.
bool dnsNameMatches(const QString& pattern, const QString& host)
{
    const QString p = pattern.toLower();
    if (p.startsWith(QLatin1String("*."))) {
        const qsizetype dot = host.indexOf(QLatin1Char('.'));
        return dot > 0 && host.mid(dot) == p.mid(1) && p.count(QLatin1Char('.')) >= 2;
    }
    return p == host;
}

// The texts of this file, under the name translators see them by.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SmtpSession)
};

} // namespace

void TlsPeerCheck::configure(QSslSocket& socket, const QString& host, const QList<QSslCertificate>& authorities)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    if (!authorities.isEmpty())
        config.addCaCertificates(authorities);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket.setSslConfiguration(config);
    socket.setPeerVerifyName(host);
}

bool TlsPeerCheck::namesHost(const QSslCertificate& certificate, const QString& serverHost)
{
    const QMultiMap<QSsl::AlternativeNameEntryType, QString> names = certificate.subjectAlternativeNames();
    const QStringList dns = names.values(QSsl::DnsEntry);
    const QStringList ips = names.values(QSsl::IpAddressEntry);
    // Without alternative names the common name is all there is, and the
    // handshake has checked it.
    if (dns.isEmpty() && ips.isEmpty())
        return true;
    QString host = serverHost.toLower();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    const QHostAddress address(host);
    if (!address.isNull()) {
        for (const QString& ip : ips) {
            if (QHostAddress(ip).isEqual(address))
                return true;
        }
        return false;
    }
    for (const QString& name : dns) {
        if (dnsNameMatches(name, host))
            return true;
    }
    return false;
}

bool TlsPeerCheck::pinned(const QSslCertificate& certificate, const QList<QByteArray>& fingerprints)
{
    return !certificate.isNull() && fingerprints.contains(certificate.digest(QCryptographicHash::Sha256));
}

QString TlsPeerCheck::errorText(const QSslError& error)
{
    // OpenSSL's words name its own look-ups; the user needs to know what
    // is wrong with the certificate.
    switch (error.error()) {
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::CertificateUntrusted:
        return Texts::tr("the certificate was issued by an authority this computer does not know (it may be the server's "
                  "own, or a private one)");
    case QSslError::CertificateExpired:
        return Texts::tr("the certificate expired on %1")
            .arg(QLocale().toString(error.certificate().expiryDate().toLocalTime(), QLocale::LongFormat));
    case QSslError::CertificateNotYetValid:
        return Texts::tr("the certificate is valid only from %1")
            .arg(QLocale().toString(error.certificate().effectiveDate().toLocalTime(), QLocale::LongFormat));
    default:
        return error.errorString();
    }
}

QString TlsPeerCheck::errorsText(const QList<QSslError>& errors)
{
    QStringList texts;
    for (const QSslError& error : errors) {
        const QString text = errorText(error);
        if (!texts.contains(text))
            texts << text;
    }
    return texts.join(QStringLiteral("; "));
}
