// The intake options' rules that need no database: the phone form and the service aliases.

#include "intake/IntakeOptions.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Digit groups with hyphens pass, and so does a trailing space. A leading space or a letter gets
// the non-digit refusal. Digits without a hyphen, and the empty string, get the format refusal.
TEST(IntakePhone, AcceptsDigitGroupsJoinedByHyphens) {
    const QString format = QStringLiteral("전화번호 형식이 아닙니다. 가운데에  - 를 넣어 주세요..");
    const QString digits = QStringLiteral("해당 문자열이 숫자가 아닌 글자가 있습니다.");
    const struct {
        const char* phone;
        QString refusal;
    } cases[] = {
        {"02-2631-4500", {}},     {"010-1234-5678 ", {}}, {"0226314500", format},
        {"02-26A1-4500", digits}, {"-", digits},          {" - ", digits},
        {" 02-1", digits},        {"", format},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntakePhoneRefusal(QString::fromUtf8(c.phone)), c.refusal) << c.phone;
}

// "4" shadows "04" and "13" shadows itself. "2" shadows nothing because 02 is not in the list, and
// " 4" with its leading space is not taken as a code.
TEST(IntakeAliases, APieceThatReadsAsAServiceCodeIsRefused) {
    const QStringList codes{"01", "04", "05", "06", "13", "14"};
    EXPECT_TRUE(AliasesShadowServiceCode(QStringLiteral("4,KP"), codes));
    EXPECT_TRUE(AliasesShadowServiceCode(QStringLiteral("EMS,13"), codes));
    EXPECT_FALSE(AliasesShadowServiceCode(QStringLiteral("EMS,2"), codes));
    EXPECT_FALSE(AliasesShadowServiceCode(QStringLiteral(" 4"), codes));
    // The service code is the part in front of the separator, whether that is ':' or '+'.
    EXPECT_EQ(ServiceCodeOfItem(QStringLiteral("04:EMS")), QStringLiteral("04"));
    EXPECT_EQ(ServiceCodeOfItem(QStringLiteral("05+EMS.P")), QStringLiteral("05"));
}

} // namespace
