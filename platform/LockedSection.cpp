#include "platform/LockedSection.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"

const QString& LockedSection::unlockSql() {
    static const QString sql = QStringLiteral("unlock tables");
    return sql;
}

LockedSection::LockedSection(RemoteConnection& connection, const QString& lockSql)
    : m_conn(connection) {
    try {
        m_conn.execute(lockSql);
    } catch (const DataError&) {
        try {
            m_conn.execute(unlockSql());
        } catch (const DataError&) {
            // The lock statement's own error says more.
        }
        throw;
    }
    m_locked = true;
}

LockedSection::~LockedSection() {
    if (!m_locked) return;
    try {
        unlock();
    } catch (const DataError&) {
        // The connection is gone; the server frees its locks with the session.
    }
}

void LockedSection::unlock() {
    m_locked = false;
    m_conn.execute(unlockSql());
}
