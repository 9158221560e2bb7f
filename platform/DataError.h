#pragma once

#include <QString>
#include <stdexcept>

// A failure of the data server or of the statement it ran. The connection layer raises it;
// callers that have a documented default catch it, everything else lets it reach the guard
// that shows it.
class DataError : public std::runtime_error {
public:
    enum class Kind {
        Transport, // the server cannot be reached, or the answer is not ours
        Request,   // the server refused the request itself
        Login,     // wrong service login
        Session,   // the server no longer knows the session (expired or closed)
        Statement, // the database refused the statement
        Server,    // the server cannot reach its database
        Usage,     // the caller used the layer wrongly (no connection, unknown field ...)
    };

    DataError(Kind kind, const QString& message, int code = 0, const QString& sqlState = {})
        : std::runtime_error(message.toStdString()), m_kind(kind), m_code(code),
          m_sqlState(sqlState), m_message(message) {}

    Kind kind() const { return m_kind; }
    int code() const { return m_code; } // the database's error number for statement errors
    const QString& sqlState() const { return m_sqlState; }
    const QString& message() const { return m_message; }

    // The database refused a row whose key is taken (MariaDB's 1062), or chose this statement as
    // a deadlock's victim (1213: the server's whole transaction is rolled back).
    bool isDuplicateKey() const { return m_kind == Kind::Statement && m_code == 1062; }
    bool isDeadlock() const { return m_kind == Kind::Statement && m_code == 1213; }

private:
    Kind m_kind;
    int m_code;
    QString m_sqlState;
    QString m_message;
};
