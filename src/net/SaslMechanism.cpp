#include "net/SaslMechanism.h"

#include "net/SaslBearer.h"
#include "net/SaslLogin.h"
#include "net/SaslPlain.h"
#include "net/ConnectionSecurity.h"

std::vector<std::unique_ptr<SaslMechanism>> SaslMechanism::forSecurity(const ConnectionSecurity& security,
                                                                                const QString& host, int port)
{
    std::vector<std::unique_ptr<SaslMechanism>> mechanisms;
    // A token is never traded for a password: only the token mechanisms,
    // the standard one first.
    if (!security.accessToken.isEmpty()) {
        mechanisms.push_back(std::make_unique<SaslBearer>(SaslBearer::Kind::OAuthBearer, security.userName,
                                                              security.accessToken, host, port));
        mechanisms.push_back(std::make_unique<SaslBearer>(SaslBearer::Kind::XOAuth2, security.userName,
                                                              security.accessToken, host, port));
        return mechanisms;
    }
    mechanisms.push_back(std::make_unique<SaslPlain>(security.userName, security.password));
    mechanisms.push_back(std::make_unique<SaslLogin>(security.userName, security.password));
    return mechanisms;
}
