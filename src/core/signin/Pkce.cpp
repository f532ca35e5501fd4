/*
 * Makes the random verifier and state and the hashed challenge that AccountSignIn sends, in an
 * alphabet that needs no escaping in an address.
 */
#include "core/signin/Pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

QByteArray randomBase64Url(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    // The system's secure source, not a seeded generator.
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

namespace Pkce {

QByteArray newVerifier()
{
    return randomBase64Url(32);
}

QByteArray challenge(const QByteArray& verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray newState()
{
    // 24 bytes make exactly 32 characters, as base64 turns three bytes into four.
    return randomBase64Url(24);
}

} // namespace Pkce
