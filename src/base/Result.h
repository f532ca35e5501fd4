#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

// Why something could not be done: a kind that code can act on, and a
// sentence for the user. Failures the program numbers (ErrorRecord) keep
// their own type. One list of kinds serves every layer; each header says
// which of them its calls can end with.
struct Failure
{
    enum class Kind {
        None,       // no failure: only where a kind is kept beside a success
        Missing,    // a file, folder or stored entry is not there
        Unreadable, // it is there but cannot be read
        Unwritable, // it cannot be written
        Refused,    // a peer refused it (a server, the connection or a step of it)
        Cancelled,  // the user stopped waiting for it
        Invalid,    // what was given cannot be used as it is
        Other,
        // A connection's failures, apart from their wording.
        Network,    // the connection could not be made, or was lost
        Timeout,    // an answer did not come in time
        Tls,        // the secure connection could not be made (certificate, handshake)
        NoStartTls, // STARTTLS was asked for and the server does not offer it
        Closed,     // the server is closing the connection (SMTP 421, IMAP BYE)
        SignIn,     // the sign-in could not be made or was refused
        Protocol,   // the server's replies do not fit the commands, or pass a bound
    };
    Kind kind = Kind::Other;
    QString message;
};

// A value, or the failure that kept it from being made. Asking a failure
// for its value (or a success for its failure) is a fault of the caller:
// debug builds stop on it.
template <typename T = void>
class Result
{
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    Result(Failure failure)
        : m_failure(std::move(failure))
    {
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const
    {
        Q_ASSERT_X(ok(), "Result::value", "the result is a failure");
        return *m_value;
    }
    T& value()
    {
        Q_ASSERT_X(ok(), "Result::value", "the result is a failure");
        return *m_value;
    }
    const T* operator->() const { return &value(); }
    const Failure& failure() const
    {
        Q_ASSERT_X(!ok(), "Result::failure", "the result is a success");
        return *m_failure;
    }
    // The failure's kind; Failure::Kind::None for a success.
    Failure::Kind kind() const { return m_failure ? m_failure->kind : Failure::Kind::None; }
    // The failure's sentence; empty for a success.
    QString message() const { return m_failure ? m_failure->message : QString(); }

private:
    std::optional<T> m_value;
    std::optional<Failure> m_failure;
};

template <>
class Result<void>
{
public:
    Result() = default;
    Result(Failure failure)
        : m_failure(std::move(failure))
    {
    }

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }
    const Failure& failure() const
    {
        Q_ASSERT_X(!ok(), "Result::failure", "the result is a success");
        return *m_failure;
    }
    Failure::Kind kind() const { return m_failure ? m_failure->kind : Failure::Kind::None; }
    QString message() const { return m_failure ? m_failure->message : QString(); }

private:
    std::optional<Failure> m_failure;
};
