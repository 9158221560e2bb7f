// The marketplace collection's rules that need no server: the encoding of query values.

#include "intake/MarketplaceOrders.h"

#include <gtest/gtest.h>

namespace {

// ---- the encoding of query values ----

TEST(UrlEncodeText, EscapesTheTenCharactersWideCharactersAndWhatWouldSplitTheQuery) {
    struct Case {
        QString text;
        QString encoded;
    };
    const Case cases[] = {
        {QStringLiteral("a b/가"), QStringLiteral("a+b%2F%AC00")},
        {QStringLiteral("*#<>=\"![]"), QStringLiteral("%2A%23%3C%3E%3D%22%21%5B%5D")},
        {QStringLiteral("é"), QStringLiteral("%E9")},
        // Left as they were, these would add or change query parameters.
        {QStringLiteral("a&b=c"), QStringLiteral("a%26b%3Dc")},
        {QStringLiteral("50%+?"), QStringLiteral("50%25%2B%3F")},
        {QStringLiteral("tab\there\n\x7f"), QStringLiteral("tab%09here%0A%7F")},
        {QStringLiteral("shop-1_A.b~'(){}"), QStringLiteral("shop-1_A.b~'(){}")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlEncodeText(c.text), c.encoded) << c.text.toStdString();
}

} // namespace
