// The tracking screen's rules without a window: the phone format, the waybill statement's
// scope and the carrier page's address.

#include "tracking/TrackingRules.h"
#include "shell/rules/UserSession.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TrackingRules, PhoneFormatGroupsByLength) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The cases are ordered by the input's length. The last five show that anything with a dash, a
    // non-digit, or fewer than 8 or more than 12 characters is returned unchanged.
    const std::vector<Case> cases = {
        {"12345678", "1234-5678"},           // 8
        {"312345678", "31-234-5678"},        // 9
        {"0212345678", "02-1234-5678"},      // 10, Seoul
        {"0311234567", "031-123-4567"},      // 10, other
        {"01012345678", "010-1234-5678"},    // 11, starts with 0
        {"82101234567", "82-10-123-4567"},   // 11, other
        {"050412345678", "0504-1234-5678"},  // 12, starts with 0
        {"821012345678", "82-10-1234-5678"}, // 12, other
        {"02-123", "02-123"},                // a dash: as it is
        {"12a45678", "12a45678"},            // not all digits
        {"1234567", "1234567"},              // 7 digits
        {"1234567890123", "1234567890123"},  // 13 digits
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rm_format_Telephone(QString::fromLatin1(c.in)), QString::fromLatin1(c.out))
            << c.in;
}

// WaybillQuery builds one statement: a WHERE on the chosen key, an optional scope clause, and
// ORDER BY ADDDAT DESC LIMIT 1, so that only the newest matching waybill is returned.
TEST(TrackingRules, WaybillQueryScopesByUserKind) {
    struct Case {
        QString kind;
        QString condition; // the scope's condition, empty for none
        QList<SqlValue> params;
    };
    UserSession user;
    user.customer = QStringLiteral("C1");
    user.agency = QStringLiteral("G1");
    // Customers are limited by their customer code and branches by their agency code. The other
    // kinds get no clause, so the only parameter is the searched value.
    const std::vector<Case> cases = {
        {UserKind::Customer, QStringLiteral("AND A.CUSCDE = ? "), {"N", "C1"}},
        {UserKind::Branch, QStringLiteral("AND H.BIZSAB = ? "), {"N", "G1"}},
        {UserKind::Employee, {}, {"N"}},
        {UserKind::Super, {}, {"N"}},
        {UserKind::Terminal, {}, {"N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        user.kind = c.kind;
        const SqlFragment q = WaybillQuery(QStringLiteral("A.CHNCDE"), QStringLiteral("N"), user);
        EXPECT_TRUE(q.text.contains(QStringLiteral("WHERE A.CHNCDE = ? ")));
        EXPECT_EQ(q.text.contains(QStringLiteral("A.CUSCDE = ?")), c.kind == UserKind::Customer);
        EXPECT_EQ(q.text.contains(QStringLiteral("H.BIZSAB = ?")), c.kind == UserKind::Branch);
        if (!c.condition.isEmpty()) {
            EXPECT_TRUE(q.text.contains(c.condition));
        }
        EXPECT_TRUE(q.text.endsWith(QStringLiteral("ORDER BY A.ADDDAT DESC LIMIT 1")));
        // The searched value is always bound first and the scope value second. This matches the
        // order of the marks in the text.
        EXPECT_EQ(q.params, c.params);
    }
    // A column outside the key list never reaches the statement.
    user.kind = UserKind::Employee;
    // A key that is not on the list is replaced by A.DUNCDE, so none of the passed text reaches
    // the SQL.
    const SqlFragment q =
        WaybillQuery(QStringLiteral("A.DUNCDE = A.DUNCDE OR 1"), QStringLiteral("N"), user);
    EXPECT_TRUE(q.text.contains(QStringLiteral("WHERE A.DUNCDE = ? ")));
    EXPECT_FALSE(q.text.contains(QStringLiteral("OR 1")));
}

TEST(TrackingRules, PageAddressEncodesTheNumber) {
    struct Case {
        const char* prefix;
        const char* number;
        const char* url;
    };
    // '#', the blank, '&' and '=' are encoded, so a number cannot add query fields. The Hangul
    // syllable goes out as its UTF-8 bytes, percent-encoded.
    const std::vector<Case> cases = {
        {"http://c.example/t?no=", "EG123456789KR", "http://c.example/t?no=EG123456789KR"},
        {"http://c.example/t?no=", "A#1 2", "http://c.example/t?no=A%231%202"},
        {"http://c.example/t?no=", "A&b=1", "http://c.example/t?no=A%26b%3D1"},
        {"http://c.example/t/", "가1", "http://c.example/t/%EA%B0%801"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackingPageUrl(QString::fromLatin1(c.prefix), QString::fromUtf8(c.number))
                      .toString(QUrl::FullyEncoded),
                  QString::fromLatin1(c.url))
            << c.number;
    // An empty prefix gives an empty URL, which callers take to mean there is no carrier page.
    EXPECT_TRUE(TrackingPageUrl(QString(), QStringLiteral("A1")).isEmpty());
}
