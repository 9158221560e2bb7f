/*
 * Checks the password-hash helpers. MakePasswordHash gives a text that names its scheme,
 * "$pbkdf2-sha256$", and carries a new salt on each call. VerifyPassword accepts the typed
 * password against either such a hash or a row that still holds the password as typed. It answers
 * false, without throwing, for a hash text that is damaged or asks for an absurd iteration count.
 */
#include "shell/rules/PasswordHash.h"

#include <gtest/gtest.h>

TEST(PasswordHash, HashIsSaltedSelfDescribingAndVerifies) {
    // The password mixes Hangul, a blank and digits, so hashing and verifying must work on the
    // whole text and not only on ASCII.
    const QString password = QStringLiteral("비밀 pass 1234");
    const QString a = MakePasswordHash(password);
    const QString b = MakePasswordHash(password);
    EXPECT_TRUE(a.startsWith(QStringLiteral("$pbkdf2-sha256$")));
    EXPECT_TRUE(IsPasswordHash(a));
    EXPECT_NE(a, b) << "every hash has its own salt";
    EXPECT_LE(a.size(), 128) << "fits L001.PASSWD";
    EXPECT_TRUE(VerifyPassword(password, a));
    EXPECT_TRUE(VerifyPassword(password, b));
    // Dropping the last character must fail, so a prefix of the password never verifies.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("비밀 pass 123"), a));
    EXPECT_FALSE(VerifyPassword(password + ' ', a)) << "the password is used exactly as typed";
}

TEST(PasswordHash, LegacyRowsAndTypedHashes) {
    const QString stored = MakePasswordHash(QStringLiteral("secret1"));
    struct Case {
        QString typed;
        QString stored;
        bool ok;
        const char* why;
    };
    // Typing the stored hash fails, so a stored value in hash form is never also compared as plain
    // text. The last three rows need a plain false from VerifyPassword, since a throw would fail
    // the test.
    const Case cases[] = {
        {"legacy1", "legacy1", true, "a row that still holds the password as typed"},
        {"legacy1 ", "legacy1", false, "legacy compare is exact"},
        {"LEGACY1", "legacy1", false, "and case-sensitive"},
        {"", "", false, "an empty stored password never matches"},
        {stored, stored, false, "typing the stored hash never logs in"},
        {"secret1", stored, true, "the hash form"},
        {"x", "$pbkdf2-sha256$", false, "a damaged hash"},
        {"x", "$pbkdf2-sha256$abc$AAAA$AAAA", false, "bad iteration count"},
        {"x", "$pbkdf2-sha256$999999999$AAAAAAAAAAAAAAAAAAAAAA==$AAAAAAAAAAAAAAAAAAAAAA==", false,
         "an absurd iteration count is refused, not computed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(VerifyPassword(c.typed, c.stored), c.ok);
    }
}
