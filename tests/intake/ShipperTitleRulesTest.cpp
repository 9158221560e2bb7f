// The shipper titles' rules that need no database: the next code and the address note.

#include "intake/ShipperTitleRules.h"

#include <gtest/gtest.h>

namespace {

// Codes step the second letter and carry into the first (AZ becomes BA); ZZ and lowercase aa give
// "**", and a highest value that is not two capitals (A1, A, empty) restarts at AA.
TEST(ShipperTitleRules, TheNextCodeFollowsTheHighest) {
    const struct {
        const char* highest;
        const char* next;
    } cases[] = {
        {"", "AA"},   {"AA", "AB"}, {"AC", "AD"}, {"AZ", "BA"}, {"BZ", "CA"},
        {"ZY", "ZZ"}, {"ZZ", "**"}, {"A1", "AA"}, {"A", "AA"},  {"aa", "**"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextShipperTitleCode(QString::fromUtf8(c.highest)), QString::fromUtf8(c.next))
            << c.highest;
}

// Round-bracket notes all go while the blanks around them stay; the third line keeps its square
// note beside a round one, and reversed brackets leave a line unchanged.
TEST(ShipperTitleRules, AnAddressLosesItsNoteInBrackets) {
    const struct {
        const char* line;
        const char* kept;
    } cases[] = {
        {"서울 서초구 반포대로 58 (서초동)", "서울 서초구 반포대로 58 "},
        {"세종대로 209 [정부청사] 1층", "세종대로 209  1층"},
        {"테헤란로 521 (삼성동) [파르나스]", "테헤란로 521  [파르나스]"},
        {"(A) 본관 (A) 별관", " 본관  별관"},
        {"반포대로 58) (서초동", "반포대로 58) (서초동"},
        {"반포대로 58 ] [서초동]", "반포대로 58 ] [서초동]"},
        {"선유로 70", "선유로 70"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAddressNote(QString::fromUtf8(c.line)), QString::fromUtf8(c.kept))
            << c.line;
}

} // namespace
