/*
 * Connects once over the given Unix socket as root with no password, prepares the statement, and
 * binds its two string parameters to fixed buffers inside the object. After that, each once() call
 * only executes the statement, binds the three result columns, counts the fetched rows and frees
 * the result.
 */
#pragma once

// The benches' reference: the one-row SELECT of the bench straight through MariaDB
// Connector/C on one connection, prepared once, with parameters BX and 3.

#include <mysql.h>

#include <cstring>
#include <stdexcept>
#include <string>

class DirectSelect {
public:
    DirectSelect(const std::string& socket, const std::string& db, const char* sql) {
        m_my = mysql_init(nullptr);
        mysql_options(m_my, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (!mysql_real_connect(m_my, nullptr, "root", nullptr, db.c_str(), 0, socket.c_str(), 0))
            throw std::runtime_error(std::string("direct connect: ") + mysql_error(m_my));
        m_st = mysql_stmt_init(m_my);
        if (mysql_stmt_prepare(m_st, sql, std::strlen(sql)))
            throw std::runtime_error(std::string("prepare: ") + mysql_stmt_error(m_st));
        m_in[0].buffer_type = m_in[1].buffer_type = MYSQL_TYPE_STRING;
        m_in[0].buffer = m_a;
        m_in[0].length = &m_la;
        m_in[1].buffer = m_b;
        m_in[1].length = &m_lb;
        // The parameter binds point at m_a and m_b inside this object, which is why copying is
        // deleted: a copy would point at the original's buffers.
        mysql_stmt_bind_param(m_st, m_in);
        for (int i = 0; i < 3; ++i) {
            m_out[i].buffer_type = MYSQL_TYPE_STRING;
            m_out[i].buffer = m_cells[i];
            m_out[i].buffer_length = sizeof m_cells[i];
            m_out[i].length = &m_lengths[i];
        }
    }
    ~DirectSelect() {
        mysql_stmt_close(m_st);
        mysql_close(m_my);
    }
    DirectSelect(const DirectSelect&) = delete;
    DirectSelect& operator=(const DirectSelect&) = delete;

    // One round trip; throws unless exactly one row came back.
    void once() {
        // The result binding is set again after every execute, so each column lands in its own
        // 32-byte cell.
        if (mysql_stmt_execute(m_st) || mysql_stmt_bind_result(m_st, m_out))
            throw std::runtime_error(std::string("execute: ") + mysql_stmt_error(m_st));
        int rows = 0;
        while (mysql_stmt_fetch(m_st) == 0)
            ++rows;
        // The result is freed before the row check, so the statement can be executed again on the
        // next call.
        mysql_stmt_free_result(m_st);
        if (rows != 1) throw std::runtime_error("the bench row is missing");
    }

private:
    MYSQL* m_my = nullptr;
    MYSQL_STMT* m_st = nullptr;
    // The lengths are given apart from the buffers: "BX" goes as 2 bytes and "3" as 1, without the
    // terminating zero.
    char m_a[3] = "BX", m_b[2] = "3";
    unsigned long m_la = 2, m_lb = 1;
    MYSQL_BIND m_in[2]{};
    char m_cells[3][32];
    unsigned long m_lengths[3];
    MYSQL_BIND m_out[3]{};
};
