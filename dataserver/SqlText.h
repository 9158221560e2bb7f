#pragma once

#include <cstddef>
#include <string_view>

// Small lexical facts about one statement's text, read without a parser.
namespace SqlText {

// Number of `?` marks outside quotes, back-quoted identifiers and comments.
std::size_t countParameterMarks(std::string_view sql);

// What a statement does to the session's table locks when it succeeds.
enum class LockEffect {
    None,
    Takes,    // LOCK TABLE(S)
    Releases, // UNLOCK TABLE(S), BEGIN, START TRANSACTION
};

// Leading blanks and comments are skipped; keywords are matched in any case. COMMIT and
// ROLLBACK are not releases: MariaDB keeps table locks across them until UNLOCK TABLES.
LockEffect lockEffect(std::string_view sql);

} // namespace SqlText
