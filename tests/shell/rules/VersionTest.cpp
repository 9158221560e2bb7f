#include "shell/rules/Version.h"

#include <gtest/gtest.h>

TEST(CompareVersions, OrdersNumericPartsAsNumbersAndFallsBackToText) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"2.0.10", "2.0.9", 1}, // the case text order gets wrong
        {"1.9", "1.10", -1},
        {"1.0.0", "1.0.0", 0},
        {"", "", 0},
        {"", "0", -1}, // empty is the oldest
        {"0.0.1", "", 1},
        {"20240131", "20240201", -1}, // same-length dates keep their text order
        {"2024.01.31", "2024.02.01", -1},
        {"1.2", "1.2.1", -1}, // equal parts: plain text order decides
        {"1.02", "1.2", -1},  // equal as numbers, "0" sorts before "2" as text
        {"1.2a", "1.10", 1},  // a part that is not a number compares as text
        {"1.0.0-beta", "1.0.0", 1},
        {"99999999999999999999.1", "99999999999999999998.9", 1}, // longer than any integer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected);
        EXPECT_EQ(CompareVersions(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), -c.expected);
    }
}
