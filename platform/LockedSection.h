#pragma once

#include <QString>

class RemoteConnection;

// A section of work under "lock tables" on one connection. Whatever way the section is left
// (normal return, exception, or a lock statement that failed) "unlock tables" goes out: a lock
// left behind would stop every other workstation at its next statement on those tables.
//
// Two rules of the database shape its use: LOCK TABLES commits a transaction the connection has
// open, and a session that holds locks may touch only the tables it locked, so e.g. an error-log
// row belongs after unlock().
class LockedSection {
public:
    // Runs lockSql ("lock tables J110 write, ..."). When it fails, "unlock tables" is sent all the
    // same (a failed LOCK TABLES may have let go of some locks and kept none, but the section
    // makes sure) and the lock statement's error reaches the caller.
    LockedSection(RemoteConnection& connection, const QString& lockSql);
    // Unlocks unless unlock() was called; never raises (a lost session frees its locks).
    ~LockedSection();
    LockedSection(const LockedSection&) = delete;
    LockedSection& operator=(const LockedSection&) = delete;

    // Unlocks now; its error reaches the caller, since then the connection itself has failed.
    void unlock();

    static const QString& unlockSql();

private:
    RemoteConnection& m_conn;
    bool m_locked = false;
};
