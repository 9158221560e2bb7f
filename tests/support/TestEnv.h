#pragma once

#include <QString>

class RemoteConnection;

// What the "dbenv" fixture started, as the test's environment tells it.
namespace TestEnv {
QString baseUrl(); // "http://127.0.0.1:22001"
QString serviceUrl(const QString& service = QStringLiteral("Server1"));
int port();
QString loginUser();
QString loginPassword();
QString updateDir();
QString uploadDir();
QString dbSocket();         // the private MariaDB's socket
QString dataserverBinary(); // to start a second server with other settings
QString varDir();

// Sets address and login of the fixture's server on the connection (not connected yet).
void configure(RemoteConnection& conn, const QString& service = QStringLiteral("Server1"),
               const QString& clientId = QStringLiteral("test"));
} // namespace TestEnv
