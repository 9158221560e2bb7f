#pragma once

// The publisher signs every update file; the launcher installs only files whose detached
// signature holds. A signature is Ed25519 over a short text naming the file's PROGID and the
// SHA-256 of its content, so that a file cannot be served under another PROGID, nor an older
// or foreign file under this one. It travels beside the file as "<PROGID>.sig" (64 raw bytes).
// scripts/sign-update.sh writes the same text with the openssl command.

#include <QByteArray>
#include <QString>

// Suffix of the signature beside each file on the update path.
inline const QString kSignatureSuffix = QStringLiteral(".sig");
// Length of an Ed25519 signature and key.
inline constexpr int kSignatureBytes = 64;
inline constexpr int kPublicKeyBytes = 32;

// The publisher's public key from its text form: 64 hex digits, or base64 of the 32 raw bytes
// or of the DER SubjectPublicKeyInfo that "openssl pkey -pubout -outform DER" writes. Empty
// when the text is no such key.
QByteArray ParseUpdatePublicKey(const QString& text);

// The text that is signed: "Velmorant-update-v1\n" + PROGID + "\n" + lower-case hex SHA-256 of
// the content + "\n".
QByteArray UpdateSignedMessage(const QString& progId, const QByteArray& contentSha256);

// SHA-256 of a file's content; empty when it cannot be read.
QByteArray FileSha256(const QString& path);

// True when signature is the key's Ed25519 signature of the file at path as progId. An empty
// or malformed key verifies nothing.
bool VerifyUpdateFile(const QString& path, const QString& progId, const QByteArray& signature,
                      const QByteArray& publicKey);
