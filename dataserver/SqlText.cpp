#include "dataserver/SqlText.h"

#include <cctype>
#include <string>

namespace SqlText {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// "--" opens a comment only when followed by a blank or a control character (or the end).
bool dashComment(std::string_view s, std::size_t i) {
    return s[i] == '-' && i + 1 < s.size() && s[i + 1] == '-' &&
           (i + 2 >= s.size() || static_cast<unsigned char>(s[i + 2]) <= ' ');
}

std::size_t skipToLineEnd(std::string_view s, std::size_t i) {
    const std::size_t nl = s.find('\n', i);
    return nl == std::string_view::npos ? s.size() : nl + 1;
}

// Index just past the quoted text opened at s[i] (quote character q); doubled quotes and, for
// strings, backslash escapes stay inside.
std::size_t skipQuoted(std::string_view s, std::size_t i, char q) {
    ++i;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\' && q != '`') {
            i += 2;
        } else if (c == q) {
            if (i + 1 < s.size() && s[i + 1] == q)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return s.size();
}

// Skips blanks and comments from i.
std::size_t skipFiller(std::string_view s, std::size_t i) {
    while (i < s.size()) {
        if (isBlank(s[i])) {
            ++i;
        } else if (s[i] == '#' || dashComment(s, i)) {
            i = skipToLineEnd(s, i);
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
        } else {
            break;
        }
    }
    return i;
}

std::string nextWord(std::string_view s, std::size_t& i) {
    i = skipFiller(s, i);
    std::string w;
    while (i < s.size() && (std::isalpha(static_cast<unsigned char>(s[i])) || s[i] == '_'))
        w.push_back(char(std::toupper(static_cast<unsigned char>(s[i++]))));
    return w;
}

} // namespace

std::size_t countParameterMarks(std::string_view s) {
    std::size_t marks = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\'' || c == '"' || c == '`') {
            i = skipQuoted(s, i, c);
        } else if (c == '#' || dashComment(s, i)) {
            i = skipToLineEnd(s, i);
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            // "/*!" and "/*M!" hold code the server runs: only their markers are skipped.
            if (s.compare(i, 3, "/*!") == 0 || s.compare(i, 4, "/*M!") == 0) {
                i += s[i + 2] == '!' ? 3 : 4;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                    ++i;
            } else {
                const std::size_t end = s.find("*/", i + 2);
                i = end == std::string_view::npos ? s.size() : end + 2;
            }
        } else {
            if (c == '?') ++marks;
            ++i;
        }
    }
    return marks;
}

LockEffect lockEffect(std::string_view sql) {
    std::size_t i = 0;
    const std::string first = nextWord(sql, i);
    if (first == "BEGIN") {
        // BEGIN NOT ATOMIC opens a compound statement, not a transaction.
        return nextWord(sql, i) == "NOT" ? LockEffect::None : LockEffect::Releases;
    }
    if (first != "LOCK" && first != "UNLOCK" && first != "START") return LockEffect::None;
    const std::string second = nextWord(sql, i);
    if (first == "START") return second == "TRANSACTION" ? LockEffect::Releases : LockEffect::None;
    if (second != "TABLE" && second != "TABLES") return LockEffect::None;
    return first == "LOCK" ? LockEffect::Takes : LockEffect::Releases;
}

} // namespace SqlText
