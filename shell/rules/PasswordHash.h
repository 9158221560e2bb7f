#pragma once

#include <QString>

class RemoteConnection;

// The stored form of a login password: a salted, slow one-way hash in a self-describing text,
// "$pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in base64).
QString MakePasswordHash(const QString& password);

// True when the typed text matches the stored value. A stored value in the hash form is checked
// only as a hash, so typing a stored hash never matches; a value not in that form is a row that
// still holds the password as typed and must equal it exactly.
bool VerifyPassword(const QString& typed, const QString& stored);

// True when the stored value is in the hash form.
bool IsPasswordHash(const QString& stored);

// After a login verified `typed` against a row that still holds the password as typed, the row
// of `userId` takes its hash, so that it is no longer kept in the clear; only while it still
// holds `stored`. Returns the value the row holds afterwards: `stored` itself when it is a hash
// already, when the row changed meanwhile, or when the statement failed (the next login tries
// again; the login goes on either way).
QString StoreLegacyPasswordHash(RemoteConnection& db, const QString& userId, const QString& typed,
                                const QString& stored);
