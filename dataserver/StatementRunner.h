#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Session;

// One positional statement parameter as the request gave it.
struct Param {
    enum class Type { Null, Text, Int, Decimal, Float, DateTime };
    Type type = Type::Null;
    std::string text; // Text, Decimal, DateTime
    std::int64_t integer = 0;
    double floating = 0;
};

// Runs statements on a session's connection and writes their answers as JSON. The caller holds
// the session's turn. Throws RequestError for a wrong parameter count or value, DbError for
// anything MariaDB refuses.
class StatementRunner {
public:
    explicit StatementRunner(Session& session) : m_session(session) {}

    // Appends `"results":[...],"affected":N,"insertId":N` to out. Without parameters the
    // statement goes through the text protocol (so LOCK TABLES, CALL and the like work);
    // with parameters it runs as a prepared statement with server-side binding.
    void exec(std::string_view sql, const std::vector<Param>& params, std::string& out);

    // Runs a statement that answers nothing (START TRANSACTION, COMMIT, ...).
    void run(std::string_view sql);

    // Appends `"state":{"tx":..,"locked":..}`.
    void appendState(std::string& out) const;

private:
    void execText(std::string_view sql, std::string& out);
    void execPrepared(std::string_view sql, const std::vector<Param>& params, std::string& out);
    bool tryExecPrepared(std::string_view sql, const std::vector<Param>& params, std::string& out);

    Session& m_session;
};
