#pragma once

#include <stdexcept>
#include <string>

// Failures a data request can end with; DataService turns each into its HTTP answer.

// The request itself is wrong (400): bad JSON, a missing field, a wrong parameter count.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The session named is unknown, closed or expired (410).
class SessionGone : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// MariaDB refused something. `lost` means the connection itself is gone (or never came up),
// which the caller answers as the database being unreachable rather than a statement error.
class DbError : public std::runtime_error {
public:
    DbError(unsigned code, std::string sqlstate, const std::string& message, bool lost)
        : std::runtime_error(message), m_code(code), m_sqlstate(std::move(sqlstate)), m_lost(lost) {
    }

    unsigned code() const { return m_code; }
    const std::string& sqlstate() const { return m_sqlstate; }
    bool connectionLost() const { return m_lost; }

private:
    unsigned m_code;
    std::string m_sqlstate;
    bool m_lost;
};
