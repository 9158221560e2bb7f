/*
 * Turns one JSON request body into an HTTP status and a JSON answer for the data services.
 * handle() is the only entry point: it maps each exception type that dispatch() throws to its own
 * status and error answer. dispatch() checks the op and every field first. For "open" it checks
 * the login and creates a session; "close" needs only the session id. The other ops take a lease
 * on the session and run their statements through a StatementRunner in a fixed order: START
 * TRANSACTION if asked, the carried statements, then the op's own statement. The answer is built
 * piece by piece as it goes.
 */
#include "dataserver/DataService.h"

#include "dataserver/Config.h"
#include "dataserver/Errors.h"
#include "dataserver/JsonText.h"
#include "dataserver/Log.h"
#include "dataserver/Session.h"
#include "dataserver/SessionManager.h"
#include "dataserver/StatementRunner.h"

#include <errmsg.h>
#include <mysqld_error.h>
#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace {

// The returned reference points into `request`, so it stays valid only while that JSON value
// lives. The string_view fields taken from it in dispatch() rely on this.
const std::string& stringField(const json& request, const char* name) {
    const auto it = request.find(name);
    if (it == request.end() || !it->is_string())
        throw RequestError(std::string("'") + name + "' must be a string");
    return it->get_ref<const std::string&>();
}

// `index` counts from zero, but messages count from one. For example, a third parameter of type
// "blob" is refused with "parameter 3: unknown type 'blob'".
Param toParam(const json& p, std::size_t index) {
    const auto where = [&] { return "parameter " + std::to_string(index + 1) + ": "; };
    if (!p.is_object()) throw RequestError(where() + "must be an object with 'type' and 'value'");
    const auto typeIt = p.find("type");
    if (typeIt == p.end() || !typeIt->is_string())
        throw RequestError(where() + "'type' must be a string");
    const std::string& type = typeIt->get_ref<const std::string&>();
    const auto valueIt = p.find("value");

    Param out;
    // A null or absent value of a known type becomes Null. For example,
    // {"type":"int","value":null} is Null. Only type "null" may leave out 'value': {"type":"int"}
    // is refused as missing.
    if (type == "null" || valueIt == p.end() || valueIt->is_null()) {
        if (type != "null" && type != "text" && type != "int" && type != "decimal" &&
            type != "float" && type != "datetime")
            throw RequestError(where() + "unknown type '" + type + "'");
        if (type != "null" && valueIt == p.end())
            throw RequestError(where() + "'value' is missing");
        out.type = Param::Type::Null;
        return out;
    }
    const json& v = *valueIt;
    if (type == "text" || type == "decimal" || type == "datetime") {
        if (!v.is_string()) throw RequestError(where() + "a " + type + " value must be a string");
        out.type = type == "text"      ? Param::Type::Text
                   : type == "decimal" ? Param::Type::Decimal
                                       : Param::Type::DateTime;
        out.text = v.get<std::string>();
    } else if (type == "int") {
        // A JSON integer above INT64_MAX is parsed as unsigned and refused here, for example
        // 9223372036854775808. A number written as 3.0 is not an integer and is refused too.
        if (v.is_number_integer() &&
            !(v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
            out.integer = v.get<std::int64_t>();
        else
            throw RequestError(where() + "an int value must be a 64-bit integer");
        out.type = Param::Type::Int;
    } else if (type == "float") {
        // Integer JSON numbers are accepted as well and converted to double.
        if (!v.is_number()) throw RequestError(where() + "a float value must be a number");
        out.type = Param::Type::Float;
        out.floating = v.get<double>();
    } else {
        throw RequestError(where() + "unknown type '" + type + "'");
    }
    return out;
}

// An absent or null 'params' means no parameters. Anything else that is not an array is refused.
std::vector<Param> toParams(const json& request) {
    std::vector<Param> params;
    const auto it = request.find("params");
    if (it == request.end() || it->is_null()) return params;
    if (!it->is_array()) throw RequestError("'params' must be an array");
    params.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i)
        params.push_back(toParam((*it)[i], i));
    return params;
}

// A statement sent ahead of the request's own, whose answer the client did not wait for.
struct Carried {
    // Views text inside the parsed request, so a Carried must not outlive it.
    std::string_view sql;
    std::vector<Param> params;
    bool retryOnDuplicate = false;
};

// An absent flag reads as false. A present flag that is not a boolean, such as 1, is refused
// rather than read as true.
bool flagField(const json& request, const char* name) {
    const auto it = request.find(name);
    if (it == request.end()) return false;
    if (!it->is_boolean()) throw RequestError(std::string("'") + name + "' must be true or false");
    return it->get<bool>();
}

std::vector<Carried> toCarried(const json& request) {
    std::vector<Carried> out;
    const auto it = request.find("before");
    if (it == request.end()) return out;
    if (!it->is_array()) throw RequestError("'before' must be an array");
    out.reserve(it->size());
    for (const json& s : *it) {
        if (!s.is_object()) throw RequestError("each of 'before' must be an object with 'sql'");
        out.push_back({stringField(s, "sql"), toParams(s), flagField(s, "retryOnDuplicate")});
    }
    return out;
}

// Clears the answer first, so anything already written is replaced by the error alone. It returns
// the status so callers can write `return errorAnswer(...)`.
int errorAnswer(std::string& answer, int status, std::string_view kind, std::string_view message,
                unsigned code = 0, std::string_view sqlstate = {}) {
    answer.clear();
    JsonText::appendError(answer, kind, message, code, sqlstate);
    return status;
}

} // namespace

DataService::DataService(const Config& config, SessionManager& sessions, Log& log)
    : m_config(config), m_sessions(sessions), m_log(log) {}

bool DataService::sameSecret(std::string_view given, std::string_view expected) {
    // Walks the expected secret whatever was given; lengths are compared without a branch.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        diff |= g ^ static_cast<unsigned char>(expected[i]);
    }
    return diff == 0;
}

int DataService::handle(std::string_view service, std::string_view body, ClientConnection from,
                        std::string& answer) {
    // All these error types derive from std::runtime_error, so each must be caught before
    // std::exception. Otherwise a request error would be answered as 500.
    try {
        answer.clear();
        return dispatch(service, body, from, answer);
    } catch (const RequestError& e) {
        return errorAnswer(answer, 400, "request", e.what());
    } catch (const SessionGone& e) {
        return errorAnswer(answer, 410, "session", e.what());
    } catch (const DbError& e) {
        return errorAnswer(answer, 503, "server", e.what(), e.code(), e.sqlstate());
    } catch (const std::exception& e) {
        m_log.write(std::string("internal error: ") + e.what());
        return errorAnswer(answer, 500, "server", std::string("internal error: ") + e.what());
    } catch (...) {
        m_log.write("internal error");
        return errorAnswer(answer, 500, "server", "internal error");
    }
}

int DataService::dispatch(std::string_view service, std::string_view body, ClientConnection from,
                          std::string& answer) {
    // With exceptions turned off, malformed JSON yields a discarded value instead of throwing.
    const json request = json::parse(body.begin(), body.end(), nullptr, false);
    if (request.is_discarded()) throw RequestError("the body is not valid JSON");
    if (!request.is_object()) throw RequestError("the body must be a JSON object");
    const std::string& op = stringField(request, "op");

    if (op == "open") {
        const std::string& user = stringField(request, "user");
        const std::string& password = stringField(request, "password");
        std::string client;
        // 'client' is optional, and a non-string value is ignored rather than refused.
        if (const auto it = request.find("client"); it != request.end() && it->is_string())
            client = it->get<std::string>();
        // Both compared every time: which one was wrong stays unknown.
        const bool userOk = sameSecret(user, m_config.loginUser);
        const bool passwordOk = sameSecret(password, m_config.loginPassword);
        // Bitwise & evaluates both results without a short-circuit branch.
        if (!(userOk & passwordOk)) {
            m_log.write("refused login on " + std::string(service));
            return errorAnswer(answer, 401, "login", "wrong user name or password");
        }
        // The session is tied to this service and to the connection it was opened on.
        const std::string id = m_sessions.open(service, client, from.id);
        answer = "{\"session\":";
        JsonText::appendString(answer, id);
        // Tells the client that exec takes `begin`: a server that ignored it would leave the
        // client's transaction to autocommit.
        answer += ",\"sendsAhead\":true}";
        return 200;
    }

    if (op != "exec" && op != "begin" && op != "commit" && op != "rollback" && op != "close")
        throw RequestError("unknown op '" + op + "'");
    const std::string& id = stringField(request, "session");

    // Closing takes no lease, so it does not wait for a statement in progress.
    if (op == "close") {
        m_sessions.close(id, service, "client");
        answer = "{}";
        return 200;
    }

    // Everything about the request is checked before waiting for the session's turn.
    std::string_view sql;
    std::vector<Param> params;
    bool beginFirst = false;
    std::vector<Carried> carried;
    if (op == "exec") {
        sql = stringField(request, "sql");
        params = toParams(request);
    }
    // The 'begin' flag is read only for exec and commit. For the begin op it would be redundant.
    if (op == "exec" || op == "commit") beginFirst = flagField(request, "begin");
    if (op == "exec" || op == "commit" || op == "begin") carried = toCarried(request);

    const SessionManager::Lease lease(m_sessions, id, service, from.id);
    Session& session = *lease;
    StatementRunner runner(session);
    // Each piece written below ends with ',' so that appendState completes the object. For
    // example, an exec with one carried statement gives {"before":[{...}],<exec fields>,<state>}.
    answer = "{";
    try {
        // The watch covers every statement of this request and ends with the try block.
        const PeerWatch::Scope watch = m_sessions.watchClient(session, from.id);
        // What the client sent ahead of this request's own work, in its order: a transaction
        // begun with its first statement, statements whose answers it did not wait for.
        if (beginFirst) runner.run("START TRANSACTION");
        if (!carried.empty()) {
            answer += "\"before\":[";
            // One buffer is reused for every carried statement's result.
            std::string one;
            for (std::size_t i = 0; i < carried.size(); ++i) {
                const Carried& c = carried[i];
                one.clear();
                try {
                    runner.exec(c.sql, c.params, one);
                } catch (const DbError& e) {
                    // As a client that retries at once: MariaDB undid the failed statement alone.
                    if (!c.retryOnDuplicate || e.code() != ER_DUP_ENTRY || e.connectionLost())
                        throw;
                    one.clear();
                    runner.exec(c.sql, c.params, one);
                }
                // Each carried result is wrapped in its own object inside the "before" array.
                answer += i == 0 ? "{" : ",{";
                answer += one;
                answer.push_back('}');
            }
            answer += "],";
        }
        if (op == "exec") {
            runner.exec(sql, params, answer);
            answer.push_back(',');
        } else if (op == "begin") {
            runner.run("START TRANSACTION");
        } else if (op == "commit") {
            runner.run("COMMIT");
        } else {
            runner.run("ROLLBACK");
        }
    } catch (const DbError& e) {
        if (e.connectionLost()) {
            // A close from elsewhere kills a running statement; otherwise the database went
            // away. Either way whatever the session held is gone with the connection.
            const bool closedElsewhere = session.closed;
            m_sessions.discard(session, "database connection lost");
            if (closedElsewhere)
                throw SessionGone("the session was closed while its statement ran");
            // Found dead before the statement was sent (say, after a database restart): the
            // statement did not run, and the client may open a new session and repeat it.
            if (e.code() == CR_SERVER_GONE_ERROR)
                throw SessionGone(std::string("the session's database connection was lost: ") +
                                  e.what());
            throw;
        }
        // A statement error replaces everything written so far, including carried results.
        // appendError closes its object with '}', which becomes ',' so that the session state
        // joins the same object. The session itself is kept.
        answer.clear();
        JsonText::appendError(answer, "statement", e.what(), e.code(), e.sqlstate());
        answer.back() = ',';
        runner.appendState(answer);
        answer.push_back('}');
        return 422;
    } catch (const RequestError&) {
        throw;
    } catch (const std::exception&) {
        // The connection may be half-way through an answer: it cannot be trusted again.
        m_sessions.discard(session, "internal error");
        throw;
    }
    // Reached only when every statement succeeded. The state follows the last ',' and closes the
    // object.
    runner.appendState(answer);
    answer.push_back('}');
    return 200;
}
