#include "LauncherTestSupport.h"

#include "launcher/UpdateSignature.h"
#include "platform/RemoteConnection.h"
#include "tests/support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QThread>

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

// ---- signer ----

TestSigner::TestSigner() {
    // Key generation runs once per signer. A failure in context creation, init or generation
    // throws, so a constructed signer holds a key.
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (!ctx || EVP_PKEY_keygen_init(ctx) != 1 || EVP_PKEY_keygen(ctx, &m_key) != 1)
        throw std::runtime_error("cannot make an Ed25519 key");
    EVP_PKEY_CTX_free(ctx);
}

TestSigner::~TestSigner() {
    EVP_PKEY_free(m_key);
}

QByteArray TestSigner::publicKey() const {
    // len starts as the buffer size. OpenSSL writes the actual key length back into it, and the
    // resize below trims raw to that length, which is 32 for Ed25519.
    size_t len = 32;
    QByteArray raw(32, '\0');
    EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char*>(raw.data()), &len);
    raw.resize(static_cast<qsizetype>(len));
    return raw;
}

QByteArray TestSigner::sign(const QByteArray& message) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    QByteArray sig(64, '\0');
    size_t len = 64;
    // Ed25519 signs the whole message in one pass, so no digest is given to EVP_DigestSignInit,
    // and the signature is 64 bytes. On any failure the result is an empty array instead of an
    // exception, and that can never verify.
    if (EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key) != 1 ||
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(message.constData()),
                       static_cast<size_t>(message.size())) != 1)
        sig.clear();
    EVP_MD_CTX_free(ctx);
    return sig;
}

// Signs UpdateSignedMessage's combination of the PROGID with the SHA-256 digest of the content,
// not the raw content. The same bytes served under another PROGID therefore get a different
// signature.
QByteArray TestSigner::signContent(const QString& progId, const QByteArray& content) const {
    return sign(
        UpdateSignedMessage(progId, QCryptographicHash::hash(content, QCryptographicHash::Sha256)));
}

// The function-local static makes the key on first use and shares it with every test in the
// process. The public key a test hands the launcher therefore matches every Sig::Good file.
const TestSigner& Publisher() {
    static const TestSigner signer;
    return signer;
}

// A second, independent key. It is used for Sig::OtherKey and for checks that a valid signature
// from the wrong key is refused.
const TestSigner& Stranger() {
    static const TestSigner signer;
    return signer;
}

// ---- update folder ----

UpdateFolder::UpdateFolder() : m_dir(TestEnv::updateDir()) {
    // An empty QDir path means the current directory, which the next line would otherwise delete
    // recursively.
    if (m_dir.isEmpty()) throw std::runtime_error("VEL_TEST_UPDATE_DIR is not set");
    // Starts from an empty folder, whatever an earlier run left behind.
    QDir(m_dir).removeRecursively();
    QDir().mkpath(m_dir);
}

// Leaves the folder present but empty rather than absent.
UpdateFolder::~UpdateFolder() {
    QDir(m_dir).removeRecursively();
    QDir().mkpath(m_dir);
}

void UpdateFolder::put(const QString& progId, const QByteArray& content, Sig sig) {
    const QString file = m_dir + '/' + progId;
    // A PROGID may contain slashes, such as "Help/readme.html", so its parent folders are made
    // first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    WriteAll(file, content);
    // Each case stages a signature file (file plus kSignatureSuffix). Bad signs different bytes.
    // OtherProgId signs the same bytes under "Other/" plus the PROGID. OtherKey uses the
    // stranger's key. None deletes any signature an earlier put of the same PROGID left.
    switch (sig) {
    case Sig::Good:
        WriteAll(file + kSignatureSuffix, Publisher().signContent(progId, content));
        break;
    case Sig::None:
        QFile::remove(file + kSignatureSuffix);
        break;
    case Sig::Bad:
        WriteAll(file + kSignatureSuffix, Publisher().signContent(progId, content + "tampered"));
        break;
    case Sig::OtherProgId:
        WriteAll(file + kSignatureSuffix,
                 Publisher().signContent(QStringLiteral("Other/") + progId, content));
        break;
    case Sig::OtherKey:
        WriteAll(file + kSignatureSuffix, Stranger().signContent(progId, content));
        break;
    }
}

// ---- S100 ----

struct S100Scope::Impl {
    // One connection serves the snapshot, every later change and the restore.
    RemoteConnection conn;
    // Rows read at construction and written back by the destructor.
    std::vector<S100Row> saved;
    // Set only by setServerUrlQuery, so the destructor recreates the procedure only when a test
    // replaced it.
    bool procedureChanged = false;
};

namespace {
// Maps a NULL cell to nullopt, so a NULL DOWNCK or FIXKEY is restored as NULL instead of as text.
std::optional<QString> opt(const ResultSet& rs, int row, int col) {
    if (rs.isNull(row, col)) return std::nullopt;
    return rs.cell(row, col);
}
// The reverse of opt: nullopt becomes SqlValue::null(), so set() inserts NULL.
SqlValue val(const std::optional<QString>& v) {
    return v ? SqlValue(*v) : SqlValue::null();
}
} // namespace

S100Scope::S100Scope() : d(std::make_unique<Impl>()) {
    TestEnv::configure(d->conn, QStringLiteral("Server1"), QStringLiteral("launcher-test"));
    const ExecResult r =
        d->conn.execute(QStringLiteral("select PROGID, LSTVER, DOWNCK, FIXKEY from S100"));
    const ResultSet& rs = r.resultSets.at(0);
    for (int i = 0; i < rs.rowCount; ++i)
        d->saved.push_back({rs.cell(i, 0), rs.cell(i, 1), opt(rs, i, 2), opt(rs, i, 3)});
}

// A destructor that throws would end the test program, so a failed restore is reported as a gtest
// failure instead.
S100Scope::~S100Scope() {
    try {
        set(d->saved);
        // Recreates the procedure as a SELECT of the service URL, only when a test had replaced
        // it.
        if (d->procedureChanged)
            setServerUrlQuery(QStringLiteral("select cast('%1' as char(200)) as sURL")
                                  .arg(TestEnv::serviceUrl()));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "S100 could not be restored: " << e.what();
    }
}

void S100Scope::exec(const QString& sql, const QList<SqlValue>& params) {
    d->conn.execute(sql, params);
}

// Replaces the whole table: one delete, then one parameterised insert per row. An empty vector
// leaves S100 empty.
void S100Scope::set(const std::vector<S100Row>& rows) {
    exec(QStringLiteral("delete from S100"));
    for (const S100Row& r : rows)
        exec(
            QStringLiteral("insert into S100 (PROGID, LSTVER, DOWNCK, FIXKEY) values (?, ?, ?, ?)"),
            {r.progId, r.lstver, val(r.downck), val(r.fixkey)});
}

// There is no ORDER BY, so the list keeps the order the server returns. A NULL DOWNCK makes the
// comparison unknown in SQL, so such rows are left out as well as '*' rows.
QStringList S100Scope::serverOrder() {
    const ExecResult r =
        d->conn.execute(QStringLiteral("select PROGID from S100 where DOWNCK <> '*'"));
    QStringList ids;
    const ResultSet& rs = r.resultSets.at(0);
    for (int i = 0; i < rs.rowCount; ++i)
        ids << rs.cell(i, 0);
    return ids;
}

void S100Scope::setServerUrlQuery(const QString& select) {
    // The flag is set before either statement runs, so a failure part way still makes the
    // destructor restore the procedure.
    d->procedureChanged = true;
    exec(QStringLiteral("drop procedure if exists SP_GET_SERVER_URL"));
    exec(QStringLiteral("create procedure SP_GET_SERVER_URL() ") + select);
}

// ---- fake client ----

FakeClient::FakeClient(const QString& folder) : m_path(folder + QStringLiteral("/SabelPrj")) {
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(m_path);
    if (!QFile::copy(QStringLiteral(FAKE_CLIENT), m_path))
        throw std::runtime_error("cannot copy the stand-in client");
    // Adds owner execute permission so QProcess can start the copy.
    QFile::setPermissions(m_path, QFile::permissions(m_path) | QFileDevice::ExeOwner);
}

FakeClient::~FakeClient() {
    QFile::remove(m_path + ".wait");
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

void FakeClient::startWaiting(bool ignoreTerm) {
    WriteAll(m_path + ".wait", {});
    if (ignoreTerm)
        WriteAll(m_path + ".ignore-term", {});
    else
        QFile::remove(m_path + ".ignore-term");
    // .args is deleted before the start, so arguments() only sees what this process writes. That
    // makes its return the readiness check below.
    QFile::remove(m_path + ".args");
    m_process = std::make_unique<QProcess>();
    m_process->start(m_path, {QStringLiteral("waiting")});
    if (!m_process->waitForStarted(5000)) throw std::runtime_error("the stand-in did not start");
    // Running once it has written its arguments (and set its signal handling).
    if (!arguments()) throw std::runtime_error("the stand-in did not come up");
}

bool FakeClient::running() const {
    return m_process && m_process->state() == QProcess::Running;
}

// Polls every 20 ms until the .args file opens or ms have passed. The do-while reads at least once
// even with ms of 0. The file holds one argument per line. For "waiting\n", the split gives
// ["waiting", ""], and the empty last element is dropped.
std::optional<QStringList> FakeClient::arguments(int ms) const {
    QElapsedTimer clock;
    clock.start();
    do {
        QFile f(m_path + ".args");
        if (f.open(QIODevice::ReadOnly)) {
            QStringList args = QString::fromUtf8(f.readAll()).split('\n');
            if (!args.isEmpty() && args.back().isEmpty()) args.removeLast();
            return args;
        }
        QThread::msleep(20);
    } while (clock.elapsed() < ms);
    return std::nullopt;
}

// ---- files ----

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& content) {
    QFile f(path);
    // A short write counts as a failure, like a failed open, so a test never goes on with a
    // half-written file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QStringList LeftoverTemporaryFiles(const QString& dir) {
    QStringList found;
    // Hidden is needed because the prefix starts with a dot, and Unix treats such names as hidden.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).fileName().startsWith(QLatin1String(".TavroUpdate-"))) found << f;
    }
    return found;
}

int ClosedPort() {
    QTcpServer probe;
    // Port 0 makes the system pick a free port. Reading it and then closing the probe leaves a
    // port that nothing listens on when the function returns.
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}
