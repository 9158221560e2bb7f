/*
 * Checks JsonText's two writers. appendString must always produce text that nlohmann::json parses
 * back. Quotes, backslashes and control bytes are escaped, and each byte of a bad UTF-8 sequence
 * becomes one U+FFFD (EF BF BD). appendBase64 must match standard Base64 vectors, surrounding
 * quotes included.
 */
#include "dataserver/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(JsonText, StringsAlwaysParseBackAsValidJson) {
    // {input, what the parsed string must equal}
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"한글 텍스트", "한글 텍스트"},
        {"quote \" backslash \\ slash /", "quote \" backslash \\ slash /"},
        {"tab\tnew\nline\r", "tab\tnew\nline\r"},
        {std::string("nul\0x", 5), std::string("nul\0x", 5)},
        {"\x01\x1f\x7f", "\x01\x1f\x7f"},
        {"emoji \xF0\x9F\x98\x80", "emoji \xF0\x9F\x98\x80"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xEA\xB3", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        std::string out;
        JsonText::appendString(out, input);
        // With allow_exceptions false, a malformed result comes back as a discarded value instead
        // of throwing, so the ASSERT below can print the produced text.
        const auto parsed = nlohmann::json::parse(out, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << out;
        EXPECT_EQ(parsed.get<std::string>(), expected);
    }
}

// Padding follows the leftover bytes. "foob" is one full 3-byte group plus one byte, so it ends in
// Yg followed by two '='. "fooba" leaves two bytes and gets one '='. The empty input is still
// written as a quoted empty string.
TEST(JsonText, Base64KnownVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"f", "\"Zg==\""},
        {"fo", "\"Zm8=\""},
        {"foo", "\"Zm9v\""},
        {"foob", "\"Zm9vYg==\""},
        {"fooba", "\"Zm9vYmE=\""},
        {"foobar", "\"Zm9vYmFy\""},
        {std::string("\0\xff\x41", 3), "\"AP9B\""},
    };
    for (const auto& [input, expected] : cases) {
        std::string out;
        JsonText::appendBase64(out, input);
        EXPECT_EQ(out, expected);
    }
}

} // namespace
