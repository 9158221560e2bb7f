/*
 * Hashes login passwords with PBKDF2-HMAC-SHA256 through OpenSSL and checks typed text against
 * either that form or a plain stored value. MakePasswordHash and VerifyPassword share derive, and
 * StoreLegacyPasswordHash uses both to replace a plain row with its hash after a successful check.
 */
#include "shell/rules/PasswordHash.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

const QString kPrefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int kIterations = 200000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMaxIterations = 10000000; // a damaged row must not hang the login

QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int length) {
    const QByteArray pw = password.toUtf8();
    QByteArray out(length, Qt::Uninitialized);
    // OpenSSL returns 1 on success; any other result throws rather than handing back the
    // uninitialised buffer.
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), length,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("password hashing failed");
    return out;
}

} // namespace

bool IsPasswordHash(const QString& stored) {
    return stored.startsWith(kPrefix);
}

QString MakePasswordHash(const QString& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random data for the password salt");
    const QByteArray hash = derive(password, salt, kIterations, kHashBytes);
    return kPrefix + QString::number(kIterations) + '$' + QString::fromLatin1(salt.toBase64()) +
           '$' + QString::fromLatin1(hash.toBase64());
}

bool VerifyPassword(const QString& typed, const QString& stored) {
    if (!IsPasswordHash(stored)) {
        // Plain rows: an empty stored value never matches, and the sizes are compared first
        // because CRYPTO_memcmp compares one fixed length.
        const QByteArray a = typed.toUtf8(), b = stored.toUtf8();
        return !stored.isEmpty() && a.size() == b.size() &&
               CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
    }
    // "$pbkdf2-sha256$200000$<salt>$<hash>" leaves three parts after the prefix: iterations, salt
    // and hash; any other count fails.
    const QStringList parts = stored.mid(kPrefix.size()).split('$');
    if (parts.size() != 3) return false;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
    // An empty salt, a hash under 16 bytes or an iteration count outside 1..kMaxIterations is
    // refused before any derivation.
    if (!ok || iterations < 1 || iterations > kMaxIterations || salt.isEmpty() ||
        expected.size() < 16)
        return false;
    // Deriving as many bytes as the stored hash holds lets hashes of other lengths still verify.
    const QByteArray got = derive(typed, salt, iterations, int(expected.size()));
    return CRYPTO_memcmp(got.constData(), expected.constData(), size_t(got.size())) == 0;
}

QString StoreLegacyPasswordHash(RemoteConnection& db, const QString& userId, const QString& typed,
                                const QString& stored) {
    // Already a hash, or the typed text does not match: nothing is written.
    if (IsPasswordHash(stored) || !VerifyPassword(typed, stored)) return stored;
    const QString hash = MakePasswordHash(typed);
    try {
        // Compared as bytes: the column's collation would match another letter case.
        const ExecResult r = db.execute(
            QStringLiteral("UPDATE L001 SET PASSWD = ? WHERE USERID = ? AND BINARY PASSWD = ?"),
            {hash, userId, stored});
        // No row changed means the row no longer held the plain value, so the caller keeps stored.
        return r.rowsAffected == 1 ? hash : stored;
    } catch (const DataError&) {
        return stored;
    }
}
