#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct st_mysql_stmt MYSQL_STMT;

// A session's prepared statements by their text, the least recently used dropped first, so a
// statement run in a loop is prepared once. Owns the handles.
class StatementCache {
public:
    explicit StatementCache(std::size_t capacity = 32) : m_capacity(capacity) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The cached handle (now the most recent), or nullptr.
    MYSQL_STMT* find(std::string_view sql);
    // Takes ownership; drops the least recently used handle when full.
    void insert(std::string_view sql, MYSQL_STMT* stmt);
    // Closes and forgets one handle (after it failed) or all of them (after a schema change).
    void remove(MYSQL_STMT* stmt);
    void clear();

    std::size_t size() const { return m_order.size(); }

private:
    struct Entry {
        std::string sql;
        MYSQL_STMT* stmt;
    };
    std::size_t m_capacity;
    std::list<Entry> m_order; // most recent first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;
};
