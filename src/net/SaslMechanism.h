#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct ConnectionSecurity;

// One SASL mechanism of the sign-in step (RFC 4954): the AUTH command that
// starts it and the answer to each 334 challenge.
class SaslMechanism
{
public:
    virtual ~SaslMechanism() = default;

    // The name EHLO offers it by, in capitals: "PLAIN".
    virtual QString name() const = 0;
    // The AUTH command, with any initial response; no CR LF.
    virtual QByteArray start() = 0;
    // The line that answers a 334 challenge (its text as the server sent
    // it), or nothing when the mechanism has nothing to say: the session
    // then cancels with "*".
    virtual std::optional<QByteArray> answer(const QString& challenge) = 0;
    // Whether the secret has gone out: a refusal is then one of the
    // credentials, not of the mechanism.
    virtual bool secretSent() const = 0;
    // What the server said about a refused secret, in its own words, when
    // it said more than the reply ("invalid_token"); empty otherwise.
    virtual QString refusalDetail() const { return {}; }

    // The mechanisms this program knows for these credentials, most
    // preferred first; host and port go into OAUTHBEARER's message.
    static std::vector<std::unique_ptr<SaslMechanism>> forSecurity(const ConnectionSecurity& security,
                                                                       const QString& host = {}, int port = 0);
};
