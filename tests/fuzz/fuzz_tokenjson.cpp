// A sign-in service's answer, any bytes: the tokens when it holds an access
// token, else a reason in words.
#include "FuzzCheck.h"

#include "core/signin/AccountSignIn.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonObject answer = QJsonDocument::fromJson(fuzzBytes(data, size).toByteArray()).object();
    if (const std::optional<AccountSignIn::Tokens> tokens = AccountSignIn::tokensFrom(answer)) {
        FUZZ_CHECK(!tokens->access.isEmpty());
        FUZZ_CHECK(tokens->expires.isValid() && tokens->expires > tokens->obtained);
    }
    FUZZ_CHECK(!AccountSignIn::errorFrom(answer, QString()).isEmpty());
    return 0;
}
