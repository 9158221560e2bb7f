#include "dataserver/Session.h"

#include <mysql.h>
#include <string_view>

Session::Session(std::string id, std::string service, std::string client,
                 std::uint64_t clientConnection, MYSQL* connection)
    : lastUsed(std::chrono::steady_clock::now()), m_id(std::move(id)),
      m_service(std::move(service)), m_client(std::move(client)),
      m_clientConnection(clientConnection), m_connection(connection),
      m_threadId(mysql_thread_id(connection)) {}

Session::~Session() {
    m_statements.clear();
    // Hanging up alone would leave the database to roll back and unlock in its own time; done
    // here, the tables are free by the time the close is logged and the next waiter is served.
    // On a connection that is already gone both fail at once.
    for (const std::string_view sql :
         {std::string_view("ROLLBACK"), std::string_view("UNLOCK TABLES")})
        if (mysql_real_query(m_connection, sql.data(), sql.size()) != 0) break;
    mysql_close(m_connection);
}

bool Session::inTransaction() const {
    unsigned int status = 0;
    mariadb_get_infov(m_connection, MARIADB_CONNECTION_SERVER_STATUS, &status);
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

void Session::waitTurn(std::uint64_t ticket) {
    std::unique_lock lock(m_turnMutex);
    m_turnChanged.wait(lock, [&] { return m_serving == ticket; });
}

void Session::endTurn() {
    {
        std::lock_guard lock(m_turnMutex);
        ++m_serving;
    }
    m_turnChanged.notify_all();
}
