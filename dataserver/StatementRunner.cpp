/*
 * Runs one SQL statement on the session's MariaDB connection and appends its answer as JSON text.
 * exec uses the text protocol when no parameters are given, after checking the text has no ?
 * marks. Otherwise it uses the prepared path, which takes a handle from the session's
 * StatementCache, binds values through ParamBinds and reads rows through ResultBuffers. Both paths
 * walk every result the statement yields, writing column lists and rows, and Totals collects the
 * affected count and insert id. Errors become DbError, flagged as connection loss by code, and
 * exec then updates the session's locked flag from SqlText's lock effect.
 */
#include "dataserver/StatementRunner.h"

#include "dataserver/Errors.h"
#include "dataserver/JsonText.h"
#include "dataserver/Session.h"
#include "dataserver/SqlText.h"

#include <charconv>
#include <cstring>
#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

namespace {

// Errors after which the connection cannot carry the session on.
bool isConnectionLoss(unsigned code) {
    // Only these codes flag a DbError as connection loss; every other code, including 0, returns
    // false.
    switch (code) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case CR_COMMANDS_OUT_OF_SYNC:
    case CR_MALFORMED_PACKET:
    case CR_ERR_NET_READ:
    case CR_ERR_NET_WRITE:
    case ER_SERVER_SHUTDOWN:
    case ER_CONNECTION_KILLED:
        return true;
    default:
        return false;
    }
}

// Reads the code, SQLSTATE and message from the connection handle; used for text-protocol failures
// and for errors left on the connection.
[[noreturn]] void throwConnectionError(MYSQL* c) {
    const unsigned code = mysql_errno(c);
    throw DbError(code, mysql_sqlstate(c), mysql_error(c), isConnectionLoss(code));
}

[[noreturn]] void throwStatementError(MYSQL_STMT* st) {
    const unsigned code = mysql_stmt_errno(st);
    // An error that ends a result half-way (a deadlock met by an INSERT ... RETURNING while it
    // sends its rows) is left on the connection, not on the statement.
    if (code == 0 && mysql_errno(st->mysql) != 0) throwConnectionError(st->mysql);
    throw DbError(code, mysql_stmt_sqlstate(st), mysql_stmt_error(st), isConnectionLoss(code));
}

// BIT and GEOMETRY always count as binary, blob and string types only when their character set
// number is 63, and every other type never does; binary values are written as base64.
bool isBinary(const MYSQL_FIELD& f) {
    switch (f.type) {
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        return true;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
        return f.charsetnr == 63; // the "binary" character set
    default:
        return false;
    }
}

// Types not listed fall back to binary or text by isBinary. For example, both TINYINT and YEAR
// report int, and a VARBINARY column reports binary.
const char* columnType(const MYSQL_FIELD& f) {
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return "int";
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return "decimal";
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return "float";
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return "date";
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_TIMESTAMP2:
        return "datetime";
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
        return "time";
    default:
        return isBinary(f) ? "binary" : "text";
    }
}

// Opens a result object and leaves its rows array open for the caller to close with "]}". For
// example, one INT column named id gives {"columns":[{"name":"id","type":"int"}],"rows":[
void appendColumns(std::string& out, const MYSQL_FIELD* fields, unsigned n) {
    out += "{\"columns\":[";
    for (unsigned i = 0; i < n; ++i) {
        if (i) out.push_back(',');
        out += "{\"name\":";
        JsonText::appendString(out, std::string_view(fields[i].name, fields[i].name_length));
        out += ",\"type\":\"";
        out += columnType(fields[i]);
        out += "\"}";
    }
    out += "],\"rows\":[";
}

void appendValue(std::string& out, const char* data, unsigned long length, bool binary) {
    if (binary)
        JsonText::appendBase64(out, std::string_view(data, length));
    else
        JsonText::appendString(out, std::string_view(data, length));
}

void appendNumber(std::string& out, long long v) {
    // 24 bytes hold the 20 characters of the most negative long long; to_chars writes no
    // terminator, so only the range up to r.ptr is appended.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// MariaDB reports "no count" as (my_ulonglong)-1; the answer says -1.
long long affectedCount(my_ulonglong n) {
    // For example, 5 stays 5, while the all-ones value becomes -1.
    return n == static_cast<my_ulonglong>(-1) ? -1 : static_cast<long long>(n);
}

// Summary across all of a statement's results. affected is overwritten by each status result, so
// the last one wins. insertId keeps the last nonzero id. anyResult decides whether a comma goes
// before the next result set.
struct Totals {
    long long affected = 0;
    my_ulonglong insertId = 0;
    bool anyResult = false;

    void noteStatus(my_ulonglong rows, my_ulonglong id) {
        affected = affectedCount(rows);
        if (id) insertId = id;
    }
    // Closes the results array and adds the summary, e.g. ],"affected":3,"insertId":17. affected
    // may be -1, while insertId is unsigned.
    void appendTo(std::string& out) const {
        out += "],\"affected\":";
        appendNumber(out, affected);
        out += ",\"insertId\":";
        out += std::to_string(insertId);
    }
};

// Reads one text-protocol result set.
void appendTextResult(MYSQL* c, MYSQL_RES* res, std::string& out) {
    const unsigned n = mysql_num_fields(res);
    const MYSQL_FIELD* fields = mysql_fetch_fields(res);
    // The binary flags are worked out once per result set instead of once per row.
    std::vector<bool> binary(n);
    for (unsigned i = 0; i < n; ++i)
        binary[i] = isBinary(fields[i]);
    appendColumns(out, fields, n);
    bool firstRow = true;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        // Lengths are needed because binary values may hold zero bytes, so the row's C strings
        // cannot be measured.
        const unsigned long* lengths = mysql_fetch_lengths(res);
        out += firstRow ? "[" : ",[";
        firstRow = false;
        for (unsigned i = 0; i < n; ++i) {
            if (i) out.push_back(',');
            if (row[i])
                appendValue(out, row[i], lengths[i], binary[i]);
            else
                out += "null";
        }
        out.push_back(']');
    }
    out += "]}";
    // With mysql_use_result, rows are streamed, and a read error ends the fetch loop just as the
    // end of the rows does. It only shows in mysql_errno once the loop is over.
    if (mysql_errno(c)) throwConnectionError(c);
}

// Column buffers of a prepared statement's result set. Every column is fetched as a string:
// Connector/C converts numbers and dates to the same text forms the text protocol carries.
struct ResultBuffers {
    // The binds hold raw pointers into these members, so after a column's buffer is resized,
    // point() must be called again for that column.
    struct Column {
        std::vector<char> buffer;
        unsigned long length = 0;
        my_bool isNull = 0;
        my_bool error = 0;
        bool binary = false;
    };
    std::vector<MYSQL_BIND> binds;
    std::vector<Column> columns;

    ResultBuffers(const MYSQL_FIELD* fields, unsigned n) : binds(n), columns(n) {
        for (unsigned i = 0; i < n; ++i) {
            Column& col = columns[i];
            col.binary = isBinary(fields[i]);
            // Long enough for any number or date; longer strings grow on demand.
            const unsigned long declared = fields[i].length;
            // For example, a declared length of 10 gets 64 bytes, 100 gets 101 and 100000 gets
            // 256. Longer values are read again once their real length is known.
            col.buffer.resize(declared < 64 ? 64 : declared > 256 ? 256 : declared + 1);
            point(i);
        }
    }
    void point(unsigned i) {
        MYSQL_BIND& b = binds[i];
        Column& col = columns[i];
        // memset zeroes every other MYSQL_BIND field, so each column asks only for conversion to a
        // string.
        std::memset(&b, 0, sizeof b);
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = col.buffer.data();
        b.buffer_length = col.buffer.size();
        b.length = &col.length;
        b.is_null = &col.isNull;
        b.error = &col.error;
    }
};

// Writes one prepared-statement result set; the guard frees the metadata on every exit, including
// throws.
void appendPreparedResult(MYSQL_STMT* st, std::string& out) {
    MYSQL_RES* meta = mysql_stmt_result_metadata(st);
    if (!meta) throwStatementError(st);
    struct MetaGuard {
        MYSQL_RES* m;
        ~MetaGuard() { mysql_free_result(m); }
    } guard{meta};

    const unsigned n = mysql_num_fields(meta);
    const MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    appendColumns(out, fields, n);
    ResultBuffers rb(fields, n);
    // A value longer than its buffer makes mysql_stmt_fetch return MYSQL_DATA_TRUNCATED, which is
    // neither NO_DATA nor 1, so the loop still treats it as a row. col.length then holds the full
    // length.
    if (mysql_stmt_bind_result(st, rb.binds.data())) throwStatementError(st);

    bool firstRow = true;
    for (;;) {
        const int rc = mysql_stmt_fetch(st);
        if (rc == MYSQL_NO_DATA) break;
        if (rc == 1) throwStatementError(st);
        bool grew = false;
        for (unsigned i = 0; i < n; ++i) {
            auto& col = rb.columns[i];
            // A length above the buffer size means the value was cut. The buffer grows to
            // length+1, the bind is re-pointed, and fetch_column reads just that column again from
            // offset 0. For example, a 1000-byte text in a 256-byte buffer grows to 1001 bytes.
            if (col.isNull || col.length <= col.buffer.size()) continue;
            col.buffer.resize(col.length + 1);
            rb.point(i);
            if (mysql_stmt_fetch_column(st, &rb.binds[i], i, 0)) throwStatementError(st);
            grew = true;
        }
        // The re-pointed binds are handed to the statement again so later fetches write into the
        // grown buffers.
        if (grew && mysql_stmt_bind_result(st, rb.binds.data())) throwStatementError(st);

        out += firstRow ? "[" : ",[";
        firstRow = false;
        for (unsigned i = 0; i < n; ++i) {
            if (i) out.push_back(',');
            const auto& col = rb.columns[i];
            if (col.isNull)
                out += "null";
            else
                appendValue(out, col.buffer.data(), col.length, col.binary);
        }
        out.push_back(']');
    }
    out += "]}";
}

// A non-digit or a read past the end clears ok, and ok is never set back to true, so callers can
// chain several calls and test ok once. The returned number means nothing once ok is false.
unsigned digits(std::string_view s, std::size_t pos, std::size_t count, bool& ok) {
    unsigned v = 0;
    if (pos + count > s.size()) {
        ok = false;
        return 0;
    }
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') ok = false;
        v = v * 10 + unsigned(s[i] - '0');
    }
    return v;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or with a fraction of up to six digits.
bool parseDateTime(std::string_view s, MYSQL_TIME& t) {
    std::memset(&t, 0, sizeof t);
    // Positions are fixed: dashes at 4 and 7 and the day at 8. A short string fails here, and
    // digits also refuses reads past the end.
    bool ok = s.size() >= 10 && s[4] == '-' && s[7] == '-';
    t.year = digits(s, 0, 4, ok);
    t.month = digits(s, 5, 2, ok);
    t.day = digits(s, 8, 2, ok);
    t.time_type = MYSQL_TIMESTAMP_DATE;
    // Anything past the tenth character must be a full time, with ' ' or 'T' at 10 and colons at
    // 13 and 16.
    if (ok && s.size() > 10) {
        ok = s.size() >= 19 && (s[10] == ' ' || s[10] == 'T') && s[13] == ':' && s[16] == ':';
        t.hour = digits(s, 11, 2, ok);
        t.minute = digits(s, 14, 2, ok);
        t.second = digits(s, 17, 2, ok);
        t.time_type = MYSQL_TIMESTAMP_DATETIME;
        if (ok && s.size() > 19) {
            // frac counts the characters after the dot, so a size of exactly 20 gives 0 and fails.
            // The fraction is scaled to microseconds: a one-digit fraction 5 is multiplied by 10
            // five times, giving 500000.
            const std::size_t frac = s.size() - 20;
            ok = s[19] == '.' && frac >= 1 && frac <= 6;
            unsigned long part = digits(s, 20, frac, ok);
            for (std::size_t i = frac; i < 6; ++i)
                part *= 10;
            t.second_part = part;
        }
    }
    // Zero dates stay possible: old rows hold them.
    return ok && t.month <= 12 && t.day <= 31 && t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

// Accepts an optional sign, digits, and an optional dot followed by digits, with at least one
// digit in all. "-.5" and "3." pass, while "." and "1e3" fail.
bool isDecimalText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++fracDigits;
    }
    return i == s.size() && intDigits + fracDigits > 0;
}

// Parameter binds pointing into the request's values; must outlive the execution.
struct ParamBinds {
    // binds[i] matches params[i], and times[i] holds a DateTime parameter's parsed value. Both
    // vectors are sized once, so the pointers into times stay valid. Text and Decimal binds point
    // at p.text, and Int and Float binds at p's members, so the params must stay unchanged until
    // execution ends.
    std::vector<MYSQL_BIND> binds;
    std::vector<MYSQL_TIME> times;

    explicit ParamBinds(const std::vector<Param>& params)
        : binds(params.size()), times(params.size()) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            const Param& p = params[i];
            MYSQL_BIND& b = binds[i];
            std::memset(&b, 0, sizeof b);
            // Parameters are numbered from 1 in messages, e.g. "parameter 2: ".
            const auto where = [&] { return "parameter " + std::to_string(i + 1) + ": "; };
            switch (p.type) {
            case Param::Type::Null:
                b.buffer_type = MYSQL_TYPE_NULL;
                break;
            case Param::Type::Text:
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = const_cast<char*>(p.text.data());
                b.buffer_length = p.text.size();
                break;
            case Param::Type::Decimal:
                if (!isDecimalText(p.text))
                    throw RequestError(where() + "'" + p.text + "' is not a decimal number");
                // The validated text itself is the buffer; NEWDECIMAL tells the server to read it
                // as a decimal number.
                b.buffer_type = MYSQL_TYPE_NEWDECIMAL;
                b.buffer = const_cast<char*>(p.text.data());
                b.buffer_length = p.text.size();
                break;
            case Param::Type::Int:
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = const_cast<std::int64_t*>(&p.integer);
                break;
            case Param::Type::Float:
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = const_cast<double*>(&p.floating);
                break;
            case Param::Type::DateTime:
                if (!parseDateTime(p.text, times[i]))
                    throw RequestError(where() + "'" + p.text +
                                       "' is not a date-time (YYYY-MM-DD HH:MM:SS)");
                // A date-only string binds as DATE and one with a time as DATETIME, following the
                // time_type that parseDateTime set.
                b.buffer_type = times[i].time_type == MYSQL_TIMESTAMP_DATE ? MYSQL_TYPE_DATE
                                                                           : MYSQL_TYPE_DATETIME;
                b.buffer = &times[i];
                b.buffer_length = sizeof(MYSQL_TIME);
                break;
            }
        }
    }
};

} // namespace

void StatementRunner::exec(std::string_view sql, const std::vector<Param>& params,
                           std::string& out) {
    // The lock effect comes from the text alone, before running, so it is known even when the
    // statement throws.
    const SqlText::LockEffect effect = SqlText::lockEffect(sql);
    try {
        if (params.empty()) {
            // The text protocol passes the text through unchanged, so ? marks without values are
            // refused here, before they reach the server.
            if (const std::size_t marks = SqlText::countParameterMarks(sql))
                throw RequestError("the statement has " + std::to_string(marks) +
                                   " parameter marks but no parameters were given");
            execText(sql, out);
        } else {
            execPrepared(sql, params, out);
        }
    } catch (const DbError&) {
        // A failed LOCK TABLES has already let go of the locks held before it.
        if (effect == SqlText::LockEffect::Takes) m_session.locked = false;
        throw;
    }
    // Only success applies the statement's own effect. A failed UNLOCK or BEGIN, or any
    // RequestError, leaves the flag as it was.
    if (effect == SqlText::LockEffect::Takes)
        m_session.locked = true;
    else if (effect == SqlText::LockEffect::Releases)
        m_session.locked = false;
}

// Goes through exec, so lock tracking, the parameter-mark check and error handling match an
// answered statement.
void StatementRunner::run(std::string_view sql) {
    std::string ignored;
    exec(sql, {}, ignored);
}

void StatementRunner::appendState(std::string& out) const {
    out += "\"state\":{\"tx\":";
    out += m_session.inTransaction() ? "true" : "false";
    out += ",\"locked\":";
    out += m_session.locked ? "true" : "false";
    out += "}";
}

// Sends the whole text with mysql_real_query and then walks every result that comes back, since a
// statement such as CALL can yield more than one.
void StatementRunner::execText(std::string_view sql, std::string& out) {
    MYSQL* c = m_session.connection();
    if (mysql_real_query(c, sql.data(), sql.size())) throwConnectionError(c);

    Totals totals;
    out += "\"results\":[";
    for (;;) {
        // mysql_use_result returns null both for a status result and for a failed read. A field
        // count of 0 marks a status; otherwise the row set was lost to an error.
        if (MYSQL_RES* res = mysql_use_result(c)) {
            if (totals.anyResult) out.push_back(',');
            totals.anyResult = true;
            try {
                appendTextResult(c, res, out);
            } catch (...) {
                mysql_free_result(res);
                throw;
            }
            mysql_free_result(res);
        } else if (mysql_field_count(c) == 0) {
            totals.noteStatus(mysql_affected_rows(c), mysql_insert_id(c));
        } else {
            throwConnectionError(c);
        }
        // mysql_next_result gives -1 when no results remain, 0 when another follows, and above 0
        // on error.
        const int rc = mysql_next_result(c);
        if (rc < 0) break;
        if (rc > 0) throwConnectionError(c);
    }
    totals.appendTo(out);
}

void StatementRunner::execPrepared(std::string_view sql, const std::vector<Param>& params,
                                   std::string& out) {
    // start marks where this answer begins in out, so the retry writes from the same place.
    const std::size_t start = out.size();
    if (tryExecPrepared(sql, params, out)) return;
    // The cached handles outlived a schema change: prepare afresh, once.
    out.resize(start);
    // clear() closes every cached handle, so the second try prepares this statement anew. A second
    // false becomes a DbError carrying ER_NEED_REPREPARE.
    m_session.statements().clear();
    if (!tryExecPrepared(sql, params, out))
        throw DbError(ER_NEED_REPREPARE, "HY000", "the statement could not be prepared again",
                      false);
}

bool StatementRunner::tryExecPrepared(std::string_view sql, const std::vector<Param>& params,
                                      std::string& out) {
    MYSQL* c = m_session.connection();
    StatementCache& cache = m_session.statements();
    // A cache hit skips the prepare. On a miss, the DbError is built before mysql_stmt_close
    // because its code, state and message are read from the handle, and the handle is cached only
    // after prepare succeeds.
    MYSQL_STMT* st = cache.find(sql);
    if (!st) {
        st = mysql_stmt_init(c);
        if (!st) throwConnectionError(c);
        if (mysql_stmt_prepare(st, sql.data(), sql.size())) {
            const unsigned code = mysql_stmt_errno(st);
            DbError e(code, mysql_stmt_sqlstate(st), mysql_stmt_error(st), isConnectionLoss(code));
            mysql_stmt_close(st);
            throw e;
        }
        cache.insert(sql, st);
    }

    // The server's count of marks is checked against the values given, before binding. A mismatch
    // throws a RequestError outside the try below, so the cached handle is kept.
    if (mysql_stmt_param_count(st) != params.size())
        throw RequestError("the statement has " + std::to_string(mysql_stmt_param_count(st)) +
                           " parameter marks but " + std::to_string(params.size()) +
                           " parameters were given");
    // binds must outlive the execute and the reads of its results, which this scope covers.
    ParamBinds binds(params);

    try {
        if (mysql_stmt_bind_param(st, binds.binds.data())) throwStatementError(st);
        if (mysql_stmt_execute(st)) {
            const unsigned code = mysql_stmt_errno(st);
            // These two codes mean the handle is stale. Returning false with the handle still
            // cached lets execPrepared clear the cache and try once more.
            if (code == ER_NEED_REPREPARE || code == ER_UNKNOWN_STMT_HANDLER) return false;
            throwStatementError(st);
        }
        Totals totals;
        out += "\"results\":[";
        for (;;) {
            // A field count above 0 means the current result is a row set; otherwise it is a
            // status carrying affected rows and an insert id.
            if (mysql_stmt_field_count(st) > 0) {
                if (totals.anyResult) out.push_back(',');
                totals.anyResult = true;
                appendPreparedResult(st, out);
            } else {
                totals.noteStatus(mysql_stmt_affected_rows(st), mysql_stmt_insert_id(st));
            }
            const int rc = mysql_stmt_next_result(st);
            if (rc < 0) break;
            if (rc > 0) throwStatementError(st);
        }
        // Releases the last result's client-side state before the handle stays in the cache for
        // reuse.
        mysql_stmt_free_result(st);
        totals.appendTo(out);
        return true;
    } catch (const DbError&) {
        // A handle that failed half-way may hold unread state: prepare it afresh next time.
        cache.remove(st);
        throw;
    }
}
