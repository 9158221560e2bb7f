#pragma once

#include "platform/ResultSet.h"
#include "platform/SqlValue.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// A blocking connection to one service of the data server, e.g.
// "http://host:2001/Velmorant/Server1". All statements of one connection run in one server
// session, so transactions and "lock tables" span statements. Failures raise DataError.
//
// The session lives on one persistent TCP connection, which the server binds it to: when that
// connection breaks (or the server dropped an idle session), the next statement opens a new
// session and goes on, but only if the lost one held no open transaction and no table lock;
// otherwise the caller gets the Session error, since its work was rolled back.
class RemoteConnection {
public:
    RemoteConnection();
    ~RemoteConnection(); // closes the session
    RemoteConnection(const RemoteConnection&) = delete;
    RemoteConnection& operator=(const RemoteConnection&) = delete;

    void setServerUri(const QString& uri); // disconnects when it changes
    const QString& serverUri() const;
    void setUserName(const QString& name);
    const QString& userName() const;
    void setPassword(const QString& password);
    void setClientId(const QString& id);
    const QString& clientId() const;
    // Seconds; the read time-out bounds one statement, lock waits included.
    void setTimeouts(int connectSeconds, int readSeconds);

    void connect();    // opens the session; DataError on a wrong address or login
    void disconnect(); // closes the session; never raises
    bool isConnected() const;
    void setConnected(bool on) { on ? connect() : disconnect(); }

    // The begin goes to the server with the transaction's first statement; a commit or
    // rollback with no statement since sends nothing.
    void beginTransaction();
    void commit();
    void rollback();
    // As the server last reported it, or begun here and waiting for its first statement.
    bool inTransaction() const;
    bool holdsLocks() const; // as the server last reported it
    // The connection the session lives on was closed from the other end since the last answer:
    // the session, and any transaction or lock it held, is gone. A local check; nothing is sent.
    bool sessionBroken() const;

    // Runs one statement with its positional '?' parameters. Connects first if needed.
    ExecResult execute(const QString& sql, const QList<SqlValue>& params = {});

    // A statement whose answer the caller does not need, inside the open transaction: it goes to
    // the server with the session's next request (a statement, the commit, a begin), ahead of
    // it, which spares it a round trip of its own. A failure of it is raised by that request, so
    // queue only what the next request's caller may see fail as its own, as a rule before a
    // commit. Outside a transaction it runs at once. OnDuplicateKey runs it again when it fails
    // on a duplicate key, as a caller retrying at once would; outside a transaction also when it
    // was a deadlock's victim. Inside one a deadlock has rolled back the whole transaction, and
    // the request that raises it tells the caller, who runs the transaction again.
    enum class Retry { Never, OnDuplicateKey };
    void executeLater(const QString& sql, const QList<SqlValue>& params = {},
                      Retry retry = Retry::Never);
    // As executeLater, for a statement whose answer the caller reads once the next request has
    // been answered: the result is filled then (at once outside a transaction).
    std::shared_ptr<const ExecResult> readLater(const QString& sql,
                                                const QList<SqlValue>& params = {});

    // Sees each statement this connection ran, with what the server answered; lets a test or a
    // measurement count what reached the server. Empty by default.
    using Observer = std::function<void(const QString& sql, const ExecResult& result)>;
    void setObserver(Observer observer);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
