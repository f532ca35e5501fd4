/*
 * Runs the openssl tool to write a new certificate and its unencrypted key into the given folder,
 * then reads both files back into Qt objects.
 */
#include "TestCertificate.h"

#include <QFile>
#include <QProcess>

bool TestCertificate::create(const QString& folder)
{
    certificateFile = folder + QStringLiteral("/cert.pem");
    keyFile = folder + QStringLiteral("/key.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", keyFile, "-out", certificateFile,
                   "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"});
    // waitForFinished() is also false when openssl could not be started, so a missing tool ends
    // here.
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
