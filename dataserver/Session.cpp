#include "dataserver/Session.h"

#include <mysql.h>

Session::Session(std::string id, std::string service, std::string client, MYSQL* connection)
    : lastUsed(std::chrono::steady_clock::now()), m_id(std::move(id)),
      m_service(std::move(service)), m_client(std::move(client)), m_connection(connection),
      m_threadId(mysql_thread_id(connection)) {}

Session::~Session() {
    m_statements.clear();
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
