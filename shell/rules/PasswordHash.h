#pragma once

#include <QString>

// The stored form of a login password: a salted, slow one-way hash in a self-describing text,
// "$pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in base64).
QString MakePasswordHash(const QString& password);

// True when the typed text matches the stored value. A stored value in the hash form is checked
// only as a hash, so typing a stored hash never matches; a value not in that form is a row that
// still holds the password as typed and must equal it exactly.
bool VerifyPassword(const QString& typed, const QString& stored);

// True when the stored value is in the hash form.
bool IsPasswordHash(const QString& stored);
