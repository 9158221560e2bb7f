/*
 * Writes JSON values straight into a caller's std::string: quoted strings with escaping and UTF-8
 * repair, quoted base64, and an error object. appendString uses utf8Length to tell a valid
 * multi-byte character, which it copies as is, from a stray byte, which it replaces with U+FFFD.
 * appendError builds its object from fixed keys and appendString, and error wraps appendError in a
 * new string.
 */
#include "dataserver/JsonText.h"

#include <cstdint>

namespace JsonText {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    // Reads byte k as unsigned so comparisons against 0x80 and above work whatever the signedness
    // of char.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n;
    std::uint32_t cp;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms; for
    // example C3 A9 gives cp = (3 << 6) | 0x29 = 0xE9 and length 2.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of s counts as invalid, so a truncated character becomes
    // U+FFFD.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char cc = byte(i + k);
        // Every byte after the first must have the form 10xxxxxx.
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

void appendString(std::string& out, std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    // Reserves the usual case of no escapes plus the two quotes; escapes only grow the string
    // further.
    out.reserve(out.size() + s.size() + 2);
    out.push_back('"');
    std::size_t i = 0;
    while (i < s.size()) {
        // Copy the longest run that needs no escaping in one go.
        std::size_t j = i;
        while (j < s.size()) {
            const unsigned char c = static_cast<unsigned char>(s[j]);
            // Stops at any byte that is a control character, a quote, a back slash or non-ASCII;
            // the rest pass through unchanged.
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++j;
        }
        out.append(s.data() + i, j - i);
        i = j;
        // The run reached the end of s, so no byte is left to escape.
        if (i >= s.size()) break;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            if (const std::size_t n = utf8Length(s, i)) {
                out.append(s.data() + i, n);
                i += n;
            } else {
                // One replacement per bad byte, after which scanning resumes at the next byte.
                out.append("\xEF\xBF\xBD");
                ++i;
            }
            continue;
        }
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            out.append("\\u00");
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
        ++i;
    }
    out.push_back('"');
}

void appendBase64(std::string& out, std::string_view bytes) {
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Four output characters per started group of three bytes, plus two quotes.
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4 + 2);
    out.push_back('"');
    std::size_t i = 0;
    const auto b = [&](std::size_t k) {
        return std::uint32_t(static_cast<unsigned char>(bytes[k]));
    };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
        out.push_back(table[(v >> 18) & 63]);
        out.push_back(table[(v >> 12) & 63]);
        out.push_back(table[(v >> 6) & 63]);
        out.push_back(table[v & 63]);
    }
    // Pads the last one or two bytes; "Ma" gives v = 0x4D6100, sextets 19, 22 and 4, so "TWE=",
    // and one byte ends in "==".
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t v = b(i) << 16;
        if (rest == 2) v |= b(i + 1) << 8;
        out.push_back(table[(v >> 18) & 63]);
        out.push_back(table[(v >> 12) & 63]);
        out.push_back(rest == 2 ? table[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    out.push_back('"');
}

std::string error(std::string_view kind, std::string_view message, unsigned code,
                  std::string_view sqlstate) {
    std::string out;
    appendError(out, kind, message, code, sqlstate);
    return out;
}

void appendError(std::string& out, std::string_view kind, std::string_view message, unsigned code,
                 std::string_view sqlstate) {
    out += "{\"error\":{\"kind\":";
    appendString(out, kind);
    out += ",\"code\":";
    out += std::to_string(code);
    out += ",\"sqlstate\":";
    appendString(out, sqlstate);
    out += ",\"message\":";
    appendString(out, message);
    out += "}}";
}

} // namespace JsonText
