#pragma once

#include <QString>

#include <optional>
#include <utility>

// Why something could not be done: a kind that code can act on, and a
// sentence for the user. Failures the program numbers (ErrorRecord) keep
// their own type.
struct Failure
{
    enum class Kind {
        Missing,    // a file or folder is not there
        Unreadable, // it is there but cannot be read
        Unwritable, // it cannot be written
        Refused,    // a peer refused it
        Other,
    };
    Kind kind = Kind::Other;
    QString message;
};

// A value, or the failure that kept it from being made.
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
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    const T* operator->() const { return &*m_value; }
    const Failure& failure() const { return *m_failure; }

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
    const Failure& failure() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};
