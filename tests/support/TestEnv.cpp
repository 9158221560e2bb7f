/*
 * Reads the fixture's settings from environment variables, falling back to defaults, and
 * configure() applies them to a connection without connecting it.
 */
#include "tests/support/TestEnv.h"

#include "ServiceLogin.h"
#include "platform/RemoteConnection.h"

#include <QFile>
#include <QString>

namespace {
// An empty variable counts as unset, so the fallback is used.
QString env(const char* name, const char* fallback = "") {
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(v);
}
} // namespace

namespace TestEnv {
QString baseUrl() {
    return env("VEL_TEST_URL", "http://127.0.0.1:22001");
}
QString serviceUrl(const QString& service) {
    return baseUrl() + "/Velmorant/" + service;
}
// A value that isn't a number gives 0 through toInt.
int port() {
    return env("VEL_TEST_PORT", "22001").toInt();
}
QString loginUser() {
    return env("VEL_TEST_LOGIN_USER", kServiceLoginUser);
}
QString loginPassword() {
    return env("VEL_TEST_LOGIN_PASSWORD", kServiceLoginPassword);
}
QString updateDir() {
    return env("VEL_TEST_UPDATE_DIR");
}
QString uploadDir() {
    return env("VEL_TEST_UPLOAD_DIR");
}
QString dataserverBinary() {
    return env("VEL_DATASERVER_BIN");
}
QString varDir() {
    return env("VEL_VAR");
}

// The variable names a file that holds the socket path; if the file can't be opened the result is
// empty, and trimming drops a trailing newline.
QString dbSocket() {
    QFile f(env("VEL_TEST_DB_SOCKET_FILE"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

void configure(RemoteConnection& conn, const QString& service, const QString& clientId) {
    conn.setServerUri(serviceUrl(service));
    conn.setUserName(loginUser());
    conn.setPassword(loginPassword());
    conn.setClientId(clientId);
}
} // namespace TestEnv
