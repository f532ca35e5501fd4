#pragma once

#include <QByteArray>

// Proof Key for Code Exchange (RFC 7636) with S256, and the state that ties
// an authorization answer to its request.
namespace Pkce {

// 43 characters of base64url from 32 random bytes (RFC 7636 4.1).
QByteArray newVerifier();
// BASE64URL(SHA256(verifier)), without padding (RFC 7636 4.2).
QByteArray challenge(const QByteArray& verifier);
// An unguessable value for the state parameter.
QByteArray newState();

} // namespace Pkce
