/*
 * Keeps prepared-statement handles in a list ordered by last use, with a hash index from statement
 * text to list node. find moves a hit to the front, insert adds at the front and closes handles
 * from the back once the list is past capacity, and remove and clear close every handle they drop.
 */
#include "dataserver/StatementCache.h"

#include <mysql.h>

MYSQL_STMT* StatementCache::find(std::string_view sql) {
    const auto it = m_index.find(sql);
    if (it == m_index.end()) return nullptr;
    // splice relinks the node without copying it, so the index's iterator and its string_view key
    // stay valid.
    m_order.splice(m_order.begin(), m_order, it->second);
    return it->second->stmt;
}

void StatementCache::insert(std::string_view sql, MYSQL_STMT* stmt) {
    // Replacing the same text closes the old handle first, so the emplace below cannot collide
    // with a stale key.
    if (const auto it = m_index.find(sql); it != m_index.end()) remove(it->second->stmt);
    m_order.push_front(Entry{std::string(sql), stmt});
    // The key views the string held by the list node, which never moves.
    m_index.emplace(m_order.front().sql, m_order.begin());
    while (m_order.size() > m_capacity) {
        Entry& last = m_order.back();
        m_index.erase(last.sql);
        mysql_stmt_close(last.stmt);
        m_order.pop_back();
    }
}

void StatementCache::remove(MYSQL_STMT* stmt) {
    for (auto it = m_order.begin(); it != m_order.end(); ++it) {
        if (it->stmt == stmt) {
            m_index.erase(it->sql);
            mysql_stmt_close(it->stmt);
            m_order.erase(it);
            return;
        }
    }
}

void StatementCache::clear() {
    for (Entry& e : m_order)
        mysql_stmt_close(e.stmt);
    m_index.clear();
    m_order.clear();
}
