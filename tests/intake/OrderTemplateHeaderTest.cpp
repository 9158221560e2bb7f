// The template's first-sheet headers by the field matched to their column.

#include "intake/OrderTemplate.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each case gives a field code and the header text and column width that orderTemplateHeader
// should return for the header "머리"; the empty code expects the header unchanged at width 20.
TEST(OrderTemplateHeader, ChoosesTextAndWidthByField) {
    struct Case {
        const char* code;
        const char* text;
        // std::nullopt means the header sets no column width, as the "10-09" case expects.
        std::optional<double> width;
    };
    const Case cases[] = {
        {"10-02", "머리", 20},
        {"", "머리", 20},
        {"10-03", "머리\n", 20},
        {"10-09", "머리\n(영문자2자리)", std::nullopt},
        {"10-11", "머리\n", 12},
        {"10-12", "머리", 30},
        {"10-13", "머리", 25},
        {"10-15", "머리", 25},
        {"11-08", "머리", 30},
        {"12-03", "보험가입여부 (Y/N)\n(미선택시공백가능, 음식물, 전자제품 불가)", 20},
        {"12-04", "EMS 비서류 : em,\nEMS 서류 : ee\nK-Packet : re\nK-Packek Light : rl", 18},
        {"12-05", "머리\n수출우편물 (Y/N)", 20},
    };
    for (const Case& c : cases) {
        // The trace names the code of any failing case, since every case shares one test.
        SCOPED_TRACE(c.code);
        const TemplateHeader header =
            orderTemplateHeader(QString::fromUtf8(c.code), QStringLiteral("머리"));
        EXPECT_EQ(header.text, QString::fromUtf8(c.text));
        EXPECT_EQ(header.width, c.width);
    }
}

} // namespace
