#pragma once

// The connection a test's own statements (TestDb.h) go through, set by the test program's
// environment.

class RemoteConnection;

inline RemoteConnection*& testDbConnection() {
    static RemoteConnection* connection = nullptr;
    return connection;
}
