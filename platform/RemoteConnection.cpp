#include "platform/RemoteConnection.h"

#include "platform/DataError.h"

#include <QByteArray>
#include <QUrl>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

using json = nlohmann::json;

namespace {

std::string utf8(const QString& s) {
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

QString qstr(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

json paramJson(const SqlValue& v) {
    switch (v.type()) {
    case SqlValue::Type::Null:
        return {{"type", "null"}};
    case SqlValue::Type::Text:
        return {{"type", "text"}, {"value", utf8(v.text())}};
    case SqlValue::Type::Integer:
        return {{"type", "int"}, {"value", v.integer()}};
    case SqlValue::Type::Decimal:
        return {{"type", "decimal"}, {"value", utf8(v.text())}};
    case SqlValue::Type::Float:
        return {{"type", "float"}, {"value", v.floating()}};
    case SqlValue::Type::DateTime:
        return {{"type", "datetime"}, {"value", utf8(v.text())}};
    }
    return {{"type", "null"}};
}

ResultSet::ColumnType columnType(const std::string& t) {
    using CT = ResultSet::ColumnType;
    if (t == "int") return CT::Int;
    if (t == "decimal") return CT::Decimal;
    if (t == "float") return CT::Float;
    if (t == "date") return CT::Date;
    if (t == "datetime") return CT::DateTime;
    if (t == "time") return CT::Time;
    if (t == "binary") return CT::Binary;
    return CT::Text;
}

DataError::Kind errorKind(const std::string& k) {
    using K = DataError::Kind;
    if (k == "login") return K::Login;
    if (k == "session") return K::Session;
    if (k == "statement") return K::Statement;
    if (k == "server") return K::Server;
    return K::Request;
}

// The session lives on this connection: the data server ends it when the connection closes.
// Keep-alive probes hold it open through firewalls that forget quiet connections, and find a
// server that went away within about 30 s, as the server does for the client.
void keepConnectionAlive(socket_t sock) {
    const int on = 1, idle = 10, interval = 5, count = 4;
    const unsigned userTimeoutMs = 30000;
    ::setsockopt(sock, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(sock, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(sock, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(sock, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
    ::setsockopt(sock, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeoutMs, sizeof userTimeoutMs);
}

ResultSet readResultSet(const json& r) {
    ResultSet rs;
    for (const auto& c : r.at("columns")) {
        rs.columnNames.append(qstr(c.at("name").get_ref<const std::string&>()));
        rs.columnTypes.append(columnType(c.value("type", std::string("text"))));
    }
    const auto& rows = r.at("rows");
    const size_t cols = size_t(rs.columnCount());
    rs.rowCount = int(rows.size());
    rs.cells.reserve(rows.size() * cols);
    rs.nulls.reserve(rows.size() * cols);
    for (const auto& row : rows) {
        if (row.size() != cols)
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("The data server sent a row of the wrong width"));
        for (const auto& v : row) {
            if (v.is_null()) {
                rs.cells.emplace_back();
                rs.nulls.push_back(true);
            } else {
                rs.cells.push_back(qstr(v.get_ref<const std::string&>()));
                rs.nulls.push_back(false);
            }
        }
    }
    return rs;
}

} // namespace

struct RemoteConnection::Impl {
    QString uri;
    QString userName;
    QString password;
    QString clientId;
    int connectSeconds = 10;
    int readSeconds = 600;

    std::unique_ptr<httplib::Client> http;
    std::string path;
    std::string session;
    bool tx = false;
    bool locked = false;

    void makeClient() {
        const QUrl url(uri);
        if (!url.isValid() || url.host().isEmpty() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("Invalid data server address '%1'").arg(uri));
        const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
        const std::string base =
            utf8(url.scheme() + QStringLiteral("://") + url.host() + ':' + QString::number(port));
        // One persistent connection: the server binds the session to it, so it must stay
        // open for as long as the session lives.
        http = std::make_unique<httplib::Client>(base);
        http->set_keep_alive(true);
        http->set_tcp_nodelay(true);
        http->set_socket_options(keepConnectionAlive);
        applyTimeouts();
        const QString servicePath = url.path(QUrl::FullyEncoded);
        path = utf8(servicePath.isEmpty() ? QStringLiteral("/") : servicePath);
    }

    void applyTimeouts() {
        http->set_connection_timeout(connectSeconds, 0);
        http->set_read_timeout(readSeconds, 0);
        http->set_write_timeout(readSeconds, 0);
    }

    // Sends one request; answers the decoded body of a 200 or raises the server's error.
    json post(const json& body) {
        if (!http) makeClient();
        const std::string text = body.dump();
        httplib::Result res = http->Post(path.c_str(), text, "application/json");
        // A keep-alive socket the server has since closed fails on write, before anything ran.
        // The repeat goes out on a new connection, where the server no longer knows a session
        // of the old one: onSession then decides whether the session may be reopened.
        if (!res && res.error() == httplib::Error::Write)
            res = http->Post(path.c_str(), text, "application/json");
        if (!res)
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("The data server at %1 cannot be reached (%2)")
                                .arg(uri, qstr(httplib::to_string(res.error()))));
        json answer = json::parse(res->body, nullptr, false);
        if (answer.is_discarded() || !answer.is_object())
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("The data server at %1 answered HTTP %2 with no data")
                                .arg(uri)
                                .arg(res->status));
        if (res->status != 200) {
            const json e = answer.value("error", json::object());
            throw DataError(errorKind(e.value("kind", std::string())),
                            qstr(e.value("message", std::string("HTTP error"))), e.value("code", 0),
                            qstr(e.value("sqlstate", std::string())));
        }
        if (auto st = answer.find("state"); st != answer.end() && st->is_object()) {
            tx = st->value("tx", false);
            locked = st->value("locked", false);
        }
        return answer;
    }

    void open() {
        const json answer = post({{"op", "open"},
                                  {"user", utf8(userName)},
                                  {"password", utf8(password)},
                                  {"client", utf8(clientId)}});
        session = answer.at("session").get<std::string>();
        tx = locked = false;
    }

    void forgetSession() {
        session.clear();
        tx = locked = false;
    }

    // Runs a request on the session. A session the server dropped while it held nothing is
    // opened again and the request repeated; otherwise the caller learns its work is gone.
    json onSession(json body) {
        if (session.empty()) open();
        body["session"] = session;
        try {
            return post(body);
        } catch (const DataError& e) {
            if (e.kind() != DataError::Kind::Session) throw;
            const bool heldWork = tx || locked;
            forgetSession();
            if (heldWork) throw;
        }
        open();
        body["session"] = session;
        return post(body);
    }
};

RemoteConnection::RemoteConnection() : d(std::make_unique<Impl>()) {}

RemoteConnection::~RemoteConnection() {
    disconnect();
}

void RemoteConnection::setServerUri(const QString& uri) {
    if (uri == d->uri) return;
    disconnect();
    d->uri = uri;
    d->http.reset();
}

const QString& RemoteConnection::serverUri() const {
    return d->uri;
}

void RemoteConnection::setUserName(const QString& name) {
    d->userName = name;
}

const QString& RemoteConnection::userName() const {
    return d->userName;
}

void RemoteConnection::setPassword(const QString& password) {
    d->password = password;
}

void RemoteConnection::setClientId(const QString& id) {
    d->clientId = id;
}

const QString& RemoteConnection::clientId() const {
    return d->clientId;
}

void RemoteConnection::setTimeouts(int connectSeconds, int readSeconds) {
    d->connectSeconds = connectSeconds;
    d->readSeconds = readSeconds;
    // Applied to the open connection: dropping it would end the session with it.
    if (d->http) d->applyTimeouts();
}

void RemoteConnection::connect() {
    if (!d->session.empty()) return;
    d->open();
}

void RemoteConnection::disconnect() {
    if (d->session.empty()) return;
    try {
        d->post({{"op", "close"}, {"session", d->session}});
    } catch (...) {
        // The server closes a session whose connection is gone by itself.
    }
    d->forgetSession();
    // Without a session the connection would only keep one of the server's workers.
    d->http.reset();
}

bool RemoteConnection::isConnected() const {
    return !d->session.empty();
}

void RemoteConnection::beginTransaction() {
    d->onSession({{"op", "begin"}});
}

void RemoteConnection::commit() {
    if (d->session.empty())
        throw DataError(DataError::Kind::Usage, QStringLiteral("Commit without a connection"));
    d->onSession({{"op", "commit"}});
}

void RemoteConnection::rollback() {
    if (d->session.empty()) return;
    try {
        d->onSession({{"op", "rollback"}});
    } catch (const DataError& e) {
        // A session the server already closed has rolled back with it.
        if (e.kind() != DataError::Kind::Session) throw;
    }
}

bool RemoteConnection::inTransaction() const {
    return d->tx;
}

bool RemoteConnection::holdsLocks() const {
    return d->locked;
}

ExecResult RemoteConnection::execute(const QString& sql, const QList<SqlValue>& params) {
    json body = {{"op", "exec"}, {"sql", utf8(sql)}};
    if (!params.isEmpty()) {
        json list = json::array();
        for (const SqlValue& p : params)
            list.push_back(paramJson(p));
        body["params"] = std::move(list);
    }
    const json answer = d->onSession(std::move(body));

    ExecResult result;
    try {
        if (auto rs = answer.find("results"); rs != answer.end())
            for (const auto& r : *rs)
                result.resultSets.push_back(readResultSet(r));
        result.rowsAffected = answer.value("affected", qint64(0));
        result.lastInsertId = answer.value("insertId", qint64(0));
    } catch (const json::exception& e) {
        throw DataError(DataError::Kind::Transport,
                        QStringLiteral("The data server sent a malformed answer (%1)")
                            .arg(QString::fromUtf8(e.what())));
    }
    return result;
}
