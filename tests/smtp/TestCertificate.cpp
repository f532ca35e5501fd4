/*
 * Runs the openssl tool to write a self-signed certificate and its key, then loads both files into
 * Qt's types for use by client and server alike.
 */
#include "TestCertificate.h"

#include <QFile>
#include <QProcess>

bool TestCertificate::create(const QString& folder, const QString& commonName, const QString& alternativeNames)
{
    certificateFile = folder + QStringLiteral("/cert.pem");
    keyFile = folder + QStringLiteral("/key.pem");
    QProcess openssl;
    // -nodes leaves the key without a passphrase, so QSslKey can read it unaided.
    QStringList arguments{"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", keyFile, "-out", certificateFile,
                          "-days", "2", "-subj", "/CN=" + commonName};
    if (!alternativeNames.isEmpty())
        arguments << "-addext" << "subjectAltName=" + alternativeNames;
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished() also returns false when the program could not be started.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return false;
    QFile certFile(certificateFile);
    QFile privateKey(keyFile);
    if (!certFile.open(QIODevice::ReadOnly) || !privateKey.open(QIODevice::ReadOnly))
        return false;
    certificate = QSslCertificate(&certFile, QSsl::Pem);
    key = QSslKey(&privateKey, QSsl::Rsa, QSsl::Pem);
    return !certificate.isNull() && !key.isNull();
}
