#include "smtp/SmtpAuthMechanism.h"

#include "smtp/SmtpAuthLogin.h"
#include "smtp/SmtpAuthPlain.h"
#include "smtp/SmtpSecurity.h"

std::vector<std::unique_ptr<SmtpAuthMechanism>> SmtpAuthMechanism::forSecurity(const SmtpSecurity& security)
{
    std::vector<std::unique_ptr<SmtpAuthMechanism>> mechanisms;
    mechanisms.push_back(std::make_unique<SmtpAuthPlain>(security.userName, security.password));
    mechanisms.push_back(std::make_unique<SmtpAuthLogin>(security.userName, security.password));
    return mechanisms;
}
