#include "platform/TransactionGuard.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"

#include <atomic>

namespace {

// Savepoint names only have to differ within one session; one counter for the process is enough.
QString nextSavepointName() {
    static std::atomic<int> sequence{0};
    return QStringLiteral("VEL_SP_%1").arg(++sequence);
}

} // namespace

TransactionGuard::TransactionGuard(RemoteConnection& connection) : m_conn(connection) {
    // The server reports the session's transaction state with each answer; a fresh connection
    // has none to report yet.
    if (!m_conn.isConnected()) m_conn.connect();
    if (m_conn.inTransaction()) {
        const QString name = nextSavepointName();
        m_conn.execute(QStringLiteral("SAVEPOINT ") + name);
        m_savepoint = name;
    } else {
        m_conn.beginTransaction();
    }
    m_open = true;
}

TransactionGuard::~TransactionGuard() {
    if (!m_open) return;
    try {
        rollback();
    } catch (const DataError&) {
        // The session is gone and its work with it, or the outer transaction has ended already.
    }
}

void TransactionGuard::commit() {
    if (!m_open)
        throw DataError(DataError::Kind::Usage,
                        QStringLiteral("Commit of a transaction that is no longer open"));
    if (isNested())
        m_conn.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    else
        m_conn.commit();
    m_open = false;
}

void TransactionGuard::rollback() {
    if (!m_open) return;
    m_open = false;
    if (isNested())
        m_conn.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
    else
        m_conn.rollback();
}
