/*
 * Turns credentials into the list of mechanisms to try, best first. The caller gets new objects
 * each time, which matters because SmtpAuthLogin counts its answers and has no way to start over.
 */
#include "smtp/SmtpAuthMechanism.h"

#include "smtp/SmtpAuthBearer.h"
#include "smtp/SmtpAuthLogin.h"
#include "smtp/SmtpAuthPlain.h"
#include "smtp/SmtpSecurity.h"

std::vector<std::unique_ptr<SmtpAuthMechanism>> SmtpAuthMechanism::forSecurity(const SmtpSecurity& security,
                                                                                const QString& host, int port)
{
    std::vector<std::unique_ptr<SmtpAuthMechanism>> mechanisms;
    // A token is never traded for a password: only the token mechanisms,
    // the standard one first.
    if (!security.accessToken.isEmpty()) {
        mechanisms.push_back(std::make_unique<SmtpAuthBearer>(SmtpAuthBearer::Kind::OAuthBearer, security.userName,
                                                              security.accessToken, host, port));
        mechanisms.push_back(std::make_unique<SmtpAuthBearer>(SmtpAuthBearer::Kind::XOAuth2, security.userName,
                                                              security.accessToken, host, port));
        return mechanisms;
    }
    // Reached only with an empty token. PLAIN comes before LOGIN: it needs one command, where
    // LOGIN waits for two challenges and sends the same user name and password.
    mechanisms.push_back(std::make_unique<SmtpAuthPlain>(security.userName, security.password));
    mechanisms.push_back(std::make_unique<SmtpAuthLogin>(security.userName, security.password));
    return mechanisms;
}
