/*
 * Checks SqlText's lexical scans. countParameterMarks counts '?' only in code: it skips quoted
 * text with doubled or backslash escapes, both comment styles and an unterminated string, but not
 * executable comments. lockEffect looks at the leading keywords after blanks and comments to tell
 * whether a statement takes or releases table locks.
 */
#include "dataserver/SqlText.h"

#include <gtest/gtest.h>

namespace {

// In "select 'it''s ?' , ?" the doubled quote keeps the string open past the first closing quote,
// so only the final mark counts, giving 1.
TEST(SqlText, ParameterMarksOutsideQuotesAndComments) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"select 1", 0},
        {"select * from T where A = ? and B = ?", 2},
        {"select '?' , \"?\", `?` from t where x = ?", 1},
        {"select 'it''s ?' , ?", 1},
        {"select 'a\\' ?' , ?", 1},
        {"select \"a\"\"?\" , ?", 1},
        {"select `a``?` from t where b = ?", 1},
        {"select ? -- why?\n, ?", 2},
        {"select ? # why?\n, ?", 2},
        {"select 5--?\n", 1}, // "--" without a blank is two minus signs
        {"select ? /* ? */ + ?", 2},
        {"select /*! ? */ 1", 1}, // executable comments are code
        {"select 'unterminated ?", 0},
        {"insert into t values(?,?,?,?)", 4},
    };
    for (const auto& [sql, marks] : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(SqlText::countParameterMarks(sql), marks);
    }
}

// Keywords must match whole words, as LOCKED, lock tablespace and startx show. "begin not atomic"
// starts a compound block, not a transaction, so it has no effect.
TEST(SqlText, LockEffectOfLeadingKeywords) {
    using E = SqlText::LockEffect;
    const std::pair<const char*, E> cases[] = {
        {"LOCK TABLES J110 WRITE", E::Takes},
        {"lock table j110 read", E::Takes},
        {"  \n\t Lock   Tables a write, b read", E::Takes},
        {"/* why */ lock tables a write", E::Takes},
        {"-- note\nlock tables a write", E::Takes},
        {"# note\nLOCK TABLES a WRITE", E::Takes},
        {"UNLOCK TABLES", E::Releases},
        {"unlock table", E::Releases},
        {"start transaction", E::Releases},
        {"START TRANSACTION READ ONLY", E::Releases},
        {"begin", E::Releases},
        {"BEGIN WORK", E::Releases},
        {"begin not atomic select 1; end", E::None},
        {"commit", E::None},   // MariaDB keeps table locks across COMMIT
        {"rollback", E::None}, // and ROLLBACK
        {"select 'lock tables'", E::None},
        {"LOCKED", E::None},
        {"lock tablespace", E::None},
        {"startx transaction", E::None},
        {"", E::None},
    };
    for (const auto& [sql, effect] : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(SqlText::lockEffect(sql), effect);
    }
}

} // namespace
