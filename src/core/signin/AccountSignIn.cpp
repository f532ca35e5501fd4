/*
 * Signs in to an OAuth service through the browser, or renews an access token, and reports through
 * finished(). start() opens a loopback listener, builds the authorization address around its port
 * and hands it to openBrowser; the redirect comes back to answered(), which trades the code for
 * tokens. renew() goes straight to the token endpoint. Both routes meet in requestTokens(), whose
 * answer the constructor's handler checks with readTokens(), and end in done(), where m_done lets
 * one result through per run.
 */
#include "core/signin/AccountSignIn.h"

#include "core/signin/Pkce.h"
#include "core/signin/SignInListener.h"
#include "core/signin/TokenRequest.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <cmath>

namespace {

// RFC 6750 2.1's b64token: what a bearer token is made of, and all that
// may go into a SASL sign-in line beside it.
bool bearerToken(const QString& token)
{
    // Stops at the first character outside the token alphabet; from there nothing but padding may
    // follow. "abc==" passes, "ab=c" fails at the c, and "==" fails because nothing stands before
    // the padding.
    qsizetype i = 0;
    for (; i < token.size(); ++i) {
        const char16_t c = token.at(i).unicode();
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (!plain && !QStringView(u"-._~+/").contains(QChar(c)))
            break;
    }
    if (i == 0)
        return false;
    for (; i < token.size(); ++i)
        if (token.at(i) != QLatin1Char('='))
            return false;
    return true;
}

// RFC 6749 A.17: visible ASCII and the space, nothing else.
bool visibleText(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

} // namespace

// m_request uses the manager in m_network, so the header declares m_network first: it is built
// before the request and destroyed after it.
AccountSignIn::AccountSignIn(OAuthProvider provider, QString clientId, QObject* parent)
    : QObject(parent)
    , m_provider(std::move(provider))
    , m_clientId(std::move(clientId))
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_request(std::make_unique<TokenRequest>(m_network.get()))
{
    connect(m_request.get(), &TokenRequest::finished, this, [this](const TokenRequest::Answer& answer) {
        if (!answer.failure.isEmpty() && !answer.json.contains(QLatin1String("error"))) {
            done(std::nullopt, answer.failure);
            return;
        }
        Result<Tokens> tokens = readTokens(answer.json);
        if (tokens) {
            done(std::move(tokens.value()));
            return;
        }
        done(std::nullopt, answer.json.contains(QLatin1String("error")) ? errorFrom(answer.json, answer.failure)
                                                                        : tokens.failure().message);
    });
}

AccountSignIn::~AccountSignIn()
{
    closeListener();
}

void AccountSignIn::setClientSecret(const QString& secret)
{
    m_clientSecret = secret;
}

// False means that no finished() follows, so the caller has to read error() itself. On success
// openBrowser is emitted before this returns.
bool AccountSignIn::start()
{
    // Without this reset done() would swallow the result of a second run on the same object.
    m_done = false;
    m_error.clear();
    m_verifier = Pkce::newVerifier();
    const QString state = QString::fromLatin1(Pkce::newState());
    // Only this computer can reach the listener, on a port chosen for it.
    m_listener = std::make_unique<SignInListener>();
    if (!m_listener->listen(state)) {
        m_error = tr("no address on this computer could be opened for the sign-in's answer");
        closeListener();
        return false;
    }
    connect(m_listener.get(), &SignInListener::answered, this, &AccountSignIn::answered);
    // Kept because the token request has to repeat this address exactly, and by then the listener
    // is closed and its redirectUri() would give port 0.
    m_redirect = m_listener->redirectUri();
    QUrl address(m_provider.authorizationEndpoint);
    // A query the endpoint already has is kept: "a=b" grows to "a=b&response_type=code", while an
    // empty one gets no leading ampersand. Values are percent-encoded here, apart from colon and
    // slash, so setQuery() below takes the text as already encoded.
    QByteArray query = address.query(QUrl::FullyEncoded).toLatin1();
    const auto add = [&query](const char* name, const QString& value) {
        query += (query.isEmpty() ? "" : "&") + QByteArray(name) + '=' + QUrl::toPercentEncoding(value, ":/");
    };
    add("response_type", QStringLiteral("code"));
    add("client_id", m_clientId);
    add("redirect_uri", m_redirect);
    add("scope", m_provider.scopes.join(QLatin1Char(' ')));
    add("state", state);
    add("code_challenge", QString::fromLatin1(Pkce::challenge(m_verifier)));
    add("code_challenge_method", QStringLiteral("S256"));
    address.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    emit openBrowser(address);
    return true;
}

void AccountSignIn::answered(const QUrlQuery& answer)
{
    // The answer came; nothing more is listened for.
    closeListener();
    const QString error = answer.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    if (!error.isEmpty()) {
        const QString description = answer.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
        done(std::nullopt, description.isEmpty() ? error : QStringLiteral("%1: %2").arg(error, description));
        return;
    }
    // The service checks this verifier against the challenge sent through the browser, so the code
    // and the verifier must come from the same run.
    requestTokens({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                   {QStringLiteral("code"), answer.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded)},
                   {QStringLiteral("redirect_uri"), m_redirect},
                   {QStringLiteral("client_id"), m_clientId},
                   {QStringLiteral("code_verifier"), QString::fromLatin1(m_verifier)}});
}

void AccountSignIn::renew(const QString& refreshToken)
{
    m_done = false;
    m_error.clear();
    requestTokens({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                   {QStringLiteral("refresh_token"), refreshToken},
                   {QStringLiteral("client_id"), m_clientId},
                   {QStringLiteral("scope"), m_provider.scopes.join(QLatin1Char(' '))}});
}

void AccountSignIn::requestTokens(const QList<std::pair<QString, QString>>& fields)
{
    QList<std::pair<QString, QString>> form = fields;
    if (!m_clientSecret.isEmpty())
        form.append({QStringLiteral("client_secret"), m_clientSecret});
    m_request->post(m_provider.tokenEndpoint, form);
}

// Static, so that DeviceCodeSignIn can put its answers through the same checks. Both times come
// from now: an expires_in of 3600 puts expires one hour after obtained, the span
// AccountTokens::fresh() measures.
Result<AccountSignIn::Tokens> AccountSignIn::readTokens(const QJsonObject& answer, const QDateTime& now)
{
    const QJsonValue access = answer.value(QLatin1String("access_token"));
    if (!access.isString() || access.toString().isEmpty())
        return Failure{Failure::Kind::Refused, tr("the sign-in service sent no access token")};
    if (access.toString().size() > LargestToken)
        return Failure{Failure::Kind::Refused, tr("the sign-in service's access token is far longer than a token")};
    if (!bearerToken(access.toString()))
        return Failure{Failure::Kind::Refused, tr("the sign-in service's access token has characters a token cannot have")};
    const QJsonValue refresh = answer.value(QLatin1String("refresh_token"));
    // A missing or null refresh token is accepted and leaves Tokens::refresh empty;
    // AccountTokens::renew() then keeps the old one.
    if (!refresh.isUndefined() && !refresh.isNull()
        && (!refresh.isString() || refresh.toString().size() > LargestToken || !visibleText(refresh.toString())))
        return Failure{Failure::Kind::Refused, tr("the sign-in service's refresh token is not one a service sends")};
    // Some services send the lifetime as a string; none is an hour, as
    // services usually grant.
    qint64 life = 3600;
    const QJsonValue lifetime = answer.value(QLatin1String("expires_in"));
    if (!lifetime.isUndefined() && !lifetime.isNull()) {
        bool number = lifetime.isDouble();
        double seconds = lifetime.toDouble();
        if (lifetime.isString())
            seconds = lifetime.toString().trimmed().toDouble(&number);
        // The range test is negated so that NaN, which a string can also parse to, fails as well.
        // "3599" and 3599 both pass; 0, 1.5, "abc" and anything above 31622400 are refused rather
        // than clamped.
        if (!number || !(seconds >= 1 && seconds <= LongestLife) || seconds != std::floor(seconds))
            return Failure{Failure::Kind::Refused, tr("the sign-in service gave its token a lifetime out of range (expires_in %1)")
                                                       .arg(lifetime.isString() ? lifetime.toString().left(40)
                                                                                : QString::number(lifetime.toDouble()))};
        life = static_cast<qint64>(seconds);
    }
    return Tokens{access.toString(), refresh.toString(), now.addSecs(life), now};
}

std::optional<AccountSignIn::Tokens> AccountSignIn::tokensFrom(const QJsonObject& answer)
{
    Result<Tokens> tokens = readTokens(answer);
    if (!tokens)
        return std::nullopt;
    return std::move(tokens.value());
}

QString AccountSignIn::errorFrom(const QJsonObject& answer, const QString& transportError)
{
    // The service's words are cut to 200 and 500 characters. An error member that is no string
    // reads as empty and falls back to the transport's reason.
    const QString error = answer.value(QLatin1String("error")).toString().left(200);
    const QString description = answer.value(QLatin1String("error_description")).toString().left(500);
    if (error.isEmpty())
        return transportError.isEmpty() ? tr("the sign-in service did not answer as expected") : transportError;
    return description.isEmpty() ? error : QStringLiteral("%1: %2").arg(error, description);
}

void AccountSignIn::cancel()
{
    done(std::nullopt, tr("the sign-in was cancelled"));
}

quint16 AccountSignIn::listenerPort() const
{
    return m_listener ? m_listener->port() : 0;
}

// Closes but keeps the object: answered() runs inside the listener's own signal, and the listener
// still owns the socket whose page is on its way to the browser.
void AccountSignIn::closeListener()
{
    if (m_listener)
        m_listener->close();
}

void AccountSignIn::done(std::optional<Tokens> tokens, const QString& error)
{
    // Set before anything else, so that whatever the abort below sets off, or a later cancel(),
    // cannot report a second time.
    if (std::exchange(m_done, true))
        return;
    m_error = error;
    closeListener();
    m_request->abort();
    emit finished(std::move(tokens));
}
