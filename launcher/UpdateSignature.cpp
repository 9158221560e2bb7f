/*
 * Checks update files against a signer's Ed25519 public key. The key comes from text in one of
 * three forms. Each file's SHA-256 is bound to its PROGID in a fixed message, and OpenSSL verifies
 * the signature over that message. Any unreadable file, wrong size or failed OpenSSL step makes
 * the result false.
 */
#include "launcher/UpdateSignature.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <openssl/evp.h>

#include <memory>

namespace {

// DER prefix of an Ed25519 SubjectPublicKeyInfo; the raw key follows it.
const QByteArray kSpkiPrefix = QByteArray::fromHex("302a300506032b6570032100");

} // namespace

QByteArray ParseUpdatePublicKey(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    // Hex is tried first: 64 hex characters also pass the Base64 pattern but would decode to 48
    // bytes.
    if (hex.match(t).hasMatch()) return QByteArray::fromHex(t.toLatin1());
    static const QRegularExpression b64(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
    if (!b64.match(t).hasMatch()) return {};
    const auto decoded =
        QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return {};
    const QByteArray& raw = *decoded;
    if (raw.size() == kPublicKeyBytes) return raw;
    // Besides a raw key, a DER SubjectPublicKeyInfo is accepted, and only the key that follows the
    // prefix is returned.
    if (raw.size() == kSpkiPrefix.size() + kPublicKeyBytes && raw.startsWith(kSpkiPrefix))
        return raw.mid(kSpkiPrefix.size());
    return {};
}

QByteArray UpdateSignedMessage(const QString& progId, const QByteArray& contentSha256) {
    // The PROGID is signed together with the hash, so a signature made for one file does not hold
    // for the same content under another name.
    return QByteArrayLiteral("Velmorant-update-v1\n") + progId.toUtf8() + '\n' +
           contentSha256.toHex() + '\n';
}

QByteArray FileSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    return hash.result();
}

bool VerifyUpdateFile(const QString& path, const QString& progId, const QByteArray& signature,
                      const QByteArray& publicKey) {
    if (publicKey.size() != kPublicKeyBytes || signature.size() != kSignatureBytes) return false;
    const QByteArray sha = FileSha256(path);
    // FileSha256 returns empty when the file cannot be opened or read.
    if (sha.isEmpty()) return false;
    const QByteArray message = UpdateSignedMessage(progId, sha);

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()),
                                    static_cast<size_t>(publicKey.size())),
        &EVP_PKEY_free);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, so the digest type is null and the message is verified in
    // the single EVP_DigestVerify call.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(),
                            reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) == 1;
}
