#pragma once

// What the launcher's tests share: a signer of their own, the update folder of the fixture's
// data server, S100 rows put in and restored, a small HTTP server on 127.0.0.1 and a stand-in
// client program.

#include "platform/SqlValue.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/QtPrint.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

// An Ed25519 key pair made for the test run.
class TestSigner {
public:
    TestSigner();
    ~TestSigner();
    TestSigner(const TestSigner&) = delete;
    TestSigner& operator=(const TestSigner&) = delete;

    QByteArray publicKey() const; // 32 raw bytes
    QByteArray sign(const QByteArray& message) const;
    // The signature the publisher puts beside content served as progId.
    QByteArray signContent(const QString& progId, const QByteArray& content) const;

private:
    EVP_PKEY* m_key = nullptr;
};

// The signer every test uses, and a second one that is not the publisher.
const TestSigner& Publisher();
const TestSigner& Stranger();

// Files in the data server's update folder, removed again at the end.
class UpdateFolder {
public:
    enum class Sig { Good, None, Bad, OtherProgId, OtherKey };

    UpdateFolder();
    ~UpdateFolder();
    void put(const QString& progId, const QByteArray& content, Sig sig = Sig::Good);
    const QString& path() const { return m_dir; }

private:
    QString m_dir;
};

// S100 as the test wants it; the earlier rows come back at the end.
struct S100Row {
    QString progId;
    QString lstver;
    std::optional<QString> downck; // nullopt = NULL
    std::optional<QString> fixkey;
};
class S100Scope {
public:
    S100Scope();
    ~S100Scope();
    void set(const std::vector<S100Row>& rows);
    // PROGID of the rows "DOWNCK <> '*'" selects, in the server's order.
    QStringList serverOrder();
    // Replaces SP_GET_SERVER_URL by one that runs this SELECT; restored at the end.
    void setServerUrlQuery(const QString& select);

private:
    void exec(const QString& sql, const QList<SqlValue>& params = {});
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The stand-in client, copied as "SabelPrj" into a folder and run from there.
class FakeClient {
public:
    explicit FakeClient(const QString& folder);
    ~FakeClient();
    const QString& path() const { return m_path; }
    // Started by the test, kept running; with ignoreTerm it survives SIGTERM.
    void startWaiting(bool ignoreTerm = false);
    bool running() const;
    qint64 pid() const { return m_process ? m_process->processId() : 0; }
    // The arguments it was last started with, waiting up to ms for them.
    std::optional<QStringList> arguments(int ms = 5000) const;

private:
    QString m_path;
    std::unique_ptr<QProcess> m_process;
};

// Reads a whole file; empty when missing.
QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& content);
// Files under dir whose name starts with the launcher's temporary prefix.
QStringList LeftoverTemporaryFiles(const QString& dir);
// A port on 127.0.0.1 where nothing listens.
int ClosedPort();
