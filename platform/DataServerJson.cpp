#include "platform/DataServerJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace datajson {

QString qstr(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// ---- The request ---------------------------------------------------------------------------

namespace {

// One byte of a JSON string as nlohmann's dump wrote it before: the two-character escapes
// where JSON has them, \u00xx for the other control characters, everything else as it is.
char* putEscaped(char* o, unsigned char c) {
    static const char hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        *o++ = '\\';
        *o++ = '"';
        return o;
    case '\\':
        *o++ = '\\';
        *o++ = '\\';
        return o;
    case '\b':
        *o++ = '\\';
        *o++ = 'b';
        return o;
    case '\f':
        *o++ = '\\';
        *o++ = 'f';
        return o;
    case '\n':
        *o++ = '\\';
        *o++ = 'n';
        return o;
    case '\r':
        *o++ = '\\';
        *o++ = 'r';
        return o;
    case '\t':
        *o++ = '\\';
        *o++ = 't';
        return o;
    default:
        if (c < 0x20) {
            *o++ = '\\';
            *o++ = 'u';
            *o++ = '0';
            *o++ = '0';
            *o++ = hex[c >> 4];
            *o++ = hex[c & 15];
        } else {
            *o++ = char(c);
        }
        return o;
    }
}

} // namespace

// Appends text as a quoted JSON string in UTF-8. A lone surrogate becomes '?', as
// QString::toUtf8 makes it, so the server gets the bytes it always got.
void appendJson(std::string& out, const QString& s) {
    const char16_t* u = reinterpret_cast<const char16_t*>(s.utf16());
    const size_t n = size_t(s.size());
    // Room for three bytes a unit, as most text needs at most; more where escapes need it.
    // Cut back to what was written below.
    size_t at = out.size();
    out.resize(at + 3 * n + 8);
    char* o = out.data() + at;
    *o++ = '"';
    for (size_t i = 0; i < n; ++i) {
        if (size_t(out.data() + out.size() - o) < 8) {
            at = size_t(o - out.data());
            out.resize(out.size() * 2);
            o = out.data() + at;
        }
        const char32_t c = u[i];
        if (c < 0x80) {
            o = putEscaped(o, static_cast<unsigned char>(c));
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
                const char32_t cp = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
                ++i;
                *o++ = char(0xF0 | (cp >> 18));
                *o++ = char(0x80 | ((cp >> 12) & 0x3F));
                *o++ = char(0x80 | ((cp >> 6) & 0x3F));
                *o++ = char(0x80 | (cp & 0x3F));
            } else {
                *o++ = '?';
            }
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    *o++ = '"';
    out.resize(size_t(o - out.data()));
}

// Appends UTF-8 that came from the server (the session id) as a quoted JSON string.
void appendJson(std::string& out, std::string_view s) {
    const size_t at = out.size();
    out.resize(at + 6 * s.size() + 2);
    char* o = out.data() + at;
    *o++ = '"';
    for (const char c : s)
        o = putEscaped(o, static_cast<unsigned char>(c));
    *o++ = '"';
    out.resize(size_t(o - out.data()));
}

namespace {

// The shortest text that reads back as the same double; a whole number keeps a ".0" so the
// server reads a float (and -0.0 its sign). NaN and infinities have no JSON form: null, which
// the server refuses, as before.
void appendFloat(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
    if (std::string_view(buf, size_t(r.ptr - buf)).find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

} // namespace

void appendParam(std::string& out, const SqlValue& v) {
    switch (v.type()) {
    case SqlValue::Type::Null:
        out += R"({"type":"null"})";
        return;
    case SqlValue::Type::Text:
        out += R"({"type":"text","value":)";
        appendJson(out, v.text());
        break;
    case SqlValue::Type::Integer:
        out += R"({"type":"int","value":)";
        appendNumber(out, v.integer());
        break;
    case SqlValue::Type::Decimal:
        out += R"({"type":"decimal","value":)";
        appendJson(out, v.text());
        break;
    case SqlValue::Type::Float:
        out += R"({"type":"float","value":)";
        appendFloat(out, v.floating());
        break;
    case SqlValue::Type::DateTime:
        out += R"({"type":"datetime","value":)";
        appendJson(out, v.text());
        break;
    }
    out += '}';
}

// ---- The answer ----------------------------------------------------------------------------

DataError::Kind errorKind(std::string_view k) {
    using K = DataError::Kind;
    if (k == "login") return K::Login;
    if (k == "session") return K::Session;
    if (k == "statement") return K::Statement;
    if (k == "server") return K::Server;
    return K::Request;
}

namespace {

ResultSet::ColumnType columnType(std::string_view t) {
    using CT = ResultSet::ColumnType;
    if (t == "int") return CT::Int;
    if (t == "decimal") return CT::Decimal;
    if (t == "float") return CT::Float;
    if (t == "date") return CT::Date;
    if (t == "datetime") return CT::DateTime;
    if (t == "time") return CT::Time;
    if (t == "binary") return CT::Binary;
    return CT::Text;
}

// Reads one answer in one pass. The JSON is checked as strictly as nlohmann's parser checked
// it before (UTF-8, escapes and surrogate pairs, number syntax and range, nothing after the
// value): what it refused is still an answer "with no data". A value of the wrong shape is
// noted in Answer::malformed and passed over, so a later syntax fault still counts first.
// Values nest without limit in parts we pass over, so passing over keeps its own stack
// instead of recursing.
class AnswerReader {
public:
    AnswerReader(std::string_view text, std::string& scratch, std::vector<char>& stack)
        : p_(text.data()), end_(text.data() + text.size()), scratch_(scratch), stack_(stack) {}

    // False when the text is not JSON.
    bool read(Answer& a, Want want) {
        try {
            if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
            if (next() == '{') {
                a.isObject = true;
                readMembers([&](std::string_view key) { readMember(a, want, key); });
            } else {
                skipValue();
            }
            if (next() != 0) fail();
            return true;
        } catch (const SyntaxError&) {
            return false;
        }
    }

private:
    struct SyntaxError {};
    [[noreturn]] static void fail() { throw SyntaxError{}; }

    void readMember(Answer& a, Want want, std::string_view key) {
        if (want == Want::Error) {
            if (key == "error") return readError(a);
        } else if (key == "before") {
            return readAhead(a);
        } else if (key == "state") {
            return readState(a);
        } else if (want == Want::Session && key == "session") {
            a.hasSession = false;
            if (next() != '"') return wrongShape(a, "session");
            a.session.assign(readString());
            a.hasSession = true;
            return;
        } else if (want == Want::Session && key == "sendsAhead") {
            const char c = next();
            if (c != 't' && c != 'f') return wrongShape(a, "sendsAhead");
            a.sendsAhead = c == 't';
            return literal(c == 't' ? "true" : "false");
        } else if (want == Want::Results) {
            if (key == "results") return readResults(a, a.result);
            if (key == "affected") return readInteger(a, a.result.rowsAffected, "affected");
            if (key == "insertId") return readInteger(a, a.result.lastInsertId, "insertId");
        }
        skipValue();
    }

    // What each statement sent ahead of the request gave.
    void readAhead(Answer& a) {
        a.ahead.clear();
        if (next() != '[') return wrongShape(a, "before");
        readElements([&] {
            ExecResult& r = a.ahead.emplace_back();
            if (next() != '{') return wrongShape(a, "before");
            readMembers([&](std::string_view key) {
                if (key == "results") return readResults(a, r);
                if (key == "affected") return readInteger(a, r.rowsAffected, "affected");
                if (key == "insertId") return readInteger(a, r.lastInsertId, "insertId");
                skipValue();
            });
        });
    }

    void readError(Answer& a) {
        a.errorKind.clear();
        a.errorMessage = QStringLiteral("HTTP error");
        a.errorCode = 0;
        a.sqlState.clear();
        if (next() != '{') return wrongShape(a, "error");
        readMembers([&](std::string_view key) {
            if (key == "kind") {
                if (next() != '"') return wrongShape(a, "error kind");
                a.errorKind.assign(readString());
            } else if (key == "message") {
                if (next() != '"') return wrongShape(a, "error message");
                a.errorMessage = qstr(readString());
            } else if (key == "sqlstate") {
                if (next() != '"') return wrongShape(a, "error sqlstate");
                a.sqlState = qstr(readString());
            } else if (key == "code") {
                qint64 code = 0;
                readInteger(a, code, "error code");
                a.errorCode = int(code);
            } else {
                skipValue();
            }
        });
    }

    // A state that is not an object says nothing, as before; its flags must be true or false.
    void readState(Answer& a) {
        a.hasState = false;
        if (next() != '{') return skipValue();
        bool tx = false, locked = false, ok = true;
        readMembers([&](std::string_view key) {
            bool* flag = key == "tx" ? &tx : key == "locked" ? &locked : nullptr;
            if (!flag) return skipValue();
            const char c = next();
            if (c == 't' || c == 'f') {
                *flag = c == 't';
                literal(c == 't' ? "true" : "false");
            } else {
                ok = false;
                wrongShape(a, "state");
            }
        });
        a.hasState = ok;
        a.tx = tx;
        a.locked = locked;
    }

    void readResults(Answer& a, ExecResult& into) {
        into.resultSets.clear();
        const char c = next();
        if (c == 'n') return literal("null");
        if (c != '[') return wrongShape(a, "results");
        readElements([&] {
            into.resultSets.emplace_back();
            readResultSet(a, into.resultSets.back());
        });
    }

    void readResultSet(Answer& a, ResultSet& rs) {
        if (next() != '{') return wrongShape(a, "result");
        bool columns = false, rows = false;
        // Rows may come before the columns that say how wide they must be.
        qsizetype width = -1;
        bool sameWidth = true;
        readMembers([&](std::string_view key) {
            if (key == "columns") {
                columns = true;
                rs.columnNames.clear();
                rs.columnTypes.clear();
                if (next() != '[') return wrongShape(a, "columns");
                readElements([&] { readColumn(a, rs); });
            } else if (key == "rows") {
                rows = true;
                rs.rowCount = 0;
                rs.cells.clear();
                rs.nulls.clear();
                width = -1;
                sameWidth = true;
                if (next() != '[') return wrongShape(a, "rows");
                readElements([&] {
                    const size_t before = rs.cells.size();
                    readRow(a, rs);
                    const auto w = qsizetype(rs.cells.size() - before);
                    if (width >= 0 && w != width) sameWidth = false;
                    width = w;
                    ++rs.rowCount;
                });
            } else {
                skipValue();
            }
        });
        if (!columns || !rows)
            return noteShape(a, columns ? "result without rows" : "result without columns");
        if (rs.rowCount > 0 && (!sameWidth || width != rs.columnCount()) && a.malformed.isEmpty())
            a.malformed = QStringLiteral("The data server sent a row of the wrong width");
    }

    void readColumn(Answer& a, ResultSet& rs) {
        if (next() != '{') return wrongShape(a, "column");
        bool named = false;
        QString name;
        ResultSet::ColumnType type = ResultSet::ColumnType::Text;
        readMembers([&](std::string_view key) {
            if (key == "name") {
                if (next() != '"') return wrongShape(a, "column name");
                name = qstr(readString());
                named = true;
            } else if (key == "type") {
                if (next() != '"') return wrongShape(a, "column type");
                type = columnType(readString());
            } else {
                skipValue();
            }
        });
        if (!named) noteShape(a, "column without a name");
        rs.columnNames.append(name);
        rs.columnTypes.append(type);
    }

    void readRow(Answer& a, ResultSet& rs) {
        if (next() != '[') return wrongShape(a, "row");
        readElements([&] {
            const char c = next();
            if (c == '"') {
                rs.cells.push_back(qstr(readString()));
                rs.nulls.push_back(false);
            } else if (c == 'n') {
                literal("null");
                rs.cells.emplace_back();
                rs.nulls.push_back(true);
            } else {
                wrongShape(a, "value");
            }
        });
    }

    // A number as nlohmann read it (integers exact, the rest as double) and then cast.
    void readInteger(Answer& a, qint64& into, const char* what) {
        const char c = next();
        if (c != '-' && (c < '0' || c > '9')) return wrongShape(a, what);
        into = number();
    }

    void noteShape(Answer& a, const char* what) {
        if (a.malformed.isEmpty())
            a.malformed = QStringLiteral("The data server sent a malformed answer (%1)")
                              .arg(QLatin1String(what));
    }

    void wrongShape(Answer& a, const char* what) {
        noteShape(a, what);
        skipValue();
    }

    // ---- JSON syntax

    // The next character after white space, 0 at the end of the text.
    char next() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
        return p_ == end_ ? 0 : *p_;
    }

    void expect(char c) {
        if (next() != c) fail();
        ++p_;
    }

    void literal(std::string_view word) {
        if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) fail();
        p_ += word.size();
    }

    // Calls member(key) with the value next for each member of the object at p_.
    template <class Member> void readMembers(Member&& member) {
        readList('}', [&] { member(memberKey()); });
    }

    // A member's key and its colon; the value is next.
    std::string_view memberKey() {
        if (next() != '"') fail();
        const std::string_view key = readString();
        expect(':');
        if (next() == 0) fail();
        return key;
    }

    // Calls element() with each element of the array at p_ next.
    template <class Element> void readElements(Element&& element) {
        readList(']', [&] {
            if (next() == 0) fail();
            element();
        });
    }

    // The comma-separated entries of the object or array at p_, up to close.
    template <class Entry> void readList(char close, Entry&& entry) {
        ++p_;
        if (next() == close) {
            ++p_;
            return;
        }
        for (;;) {
            entry();
            const char c = next();
            ++p_;
            if (c == close) return;
            if (c != ',') fail();
        }
    }

    // Passes over one value of any shape.
    void skipValue() {
        stack_.clear();
        for (;;) {
            // A value starts here.
            switch (next()) {
            case '{':
            case '[': {
                const char close = *p_ == '{' ? '}' : ']';
                ++p_;
                if (next() == close) {
                    ++p_;
                    break;
                }
                stack_.push_back(close);
                if (close == '}') memberKey();
                continue;
            }
            case '"':
                readString();
                break;
            case 't':
                literal("true");
                break;
            case 'f':
                literal("false");
                break;
            case 'n':
                literal("null");
                break;
            default:
                number();
                break;
            }
            // A value ended: close the containers it ends, or go on to the next member.
            for (;;) {
                if (stack_.empty()) return;
                const char c = next();
                if (c == stack_.back()) {
                    ++p_;
                    stack_.pop_back();
                    continue;
                }
                if (c != ',') fail();
                ++p_;
                if (stack_.back() == '}') memberKey();
                break;
            }
        }
    }

    qint64 number() {
        const char* start = p_;
        bool integral = true;
        if (p_ != end_ && *p_ == '-') ++p_;
        if (p_ == end_) fail();
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
                ++p_;
        } else {
            fail();
        }
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            digits();
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            digits();
        }
        if (integral) {
            if (*start == '-') {
                std::int64_t v = 0;
                if (std::from_chars(start, p_, v).ec == std::errc()) return v;
            } else {
                std::uint64_t v = 0;
                if (std::from_chars(start, p_, v).ec == std::errc()) return qint64(v);
            }
        }
        // Past 64 bits or with a fraction: a double, which must be finite.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        const std::string token(start, p_);
        const double d = strtod_l(token.c_str(), nullptr, c);
        if (!std::isfinite(d)) fail();
        if (d >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
        if (d <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
        return qint64(d);
    }

    void digits() {
        if (p_ == end_ || *p_ < '0' || *p_ > '9') fail();
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
            ++p_;
    }

    // The string at p_, decoded to UTF-8: a view of the text itself when it has no escapes,
    // else of the scratch buffer (valid until the next string).
    std::string_view readString() {
        ++p_;
        const char* run = p_;
        bool decoded = false;
        for (;;) {
            if (p_ == end_) fail();
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                std::string_view s(run, size_t(p_ - run));
                if (decoded) {
                    scratch_.append(s);
                    s = scratch_;
                }
                ++p_;
                return s;
            }
            if (c == '\\') {
                if (!decoded) scratch_.clear();
                decoded = true;
                scratch_.append(run, p_);
                ++p_;
                escape();
                run = p_;
            } else if (c < 0x20) {
                fail();
            } else if (c < 0x80) {
                ++p_;
            } else {
                utf8Sequence();
            }
        }
    }

    void escape() {
        if (p_ == end_) fail();
        const char c = *p_++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            scratch_ += c;
            return;
        case 'b':
            scratch_ += '\b';
            return;
        case 'f':
            scratch_ += '\f';
            return;
        case 'n':
            scratch_ += '\n';
            return;
        case 'r':
            scratch_ += '\r';
            return;
        case 't':
            scratch_ += '\t';
            return;
        case 'u':
            break;
        default:
            fail();
        }
        char32_t cp = hex4();
        if (cp >= 0xDC00 && cp <= 0xDFFF) fail();
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail();
            p_ += 2;
            const char32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail();
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        if (cp < 0x80) {
            scratch_ += char(cp);
        } else if (cp < 0x800) {
            scratch_ += char(0xC0 | (cp >> 6));
            scratch_ += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            scratch_ += char(0xE0 | (cp >> 12));
            scratch_ += char(0x80 | ((cp >> 6) & 0x3F));
            scratch_ += char(0x80 | (cp & 0x3F));
        } else {
            scratch_ += char(0xF0 | (cp >> 18));
            scratch_ += char(0x80 | ((cp >> 12) & 0x3F));
            scratch_ += char(0x80 | ((cp >> 6) & 0x3F));
            scratch_ += char(0x80 | (cp & 0x3F));
        }
    }

    char32_t hex4() {
        if (end_ - p_ < 4) fail();
        char32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = *p_++;
            v <<= 4;
            if (h >= '0' && h <= '9')
                v |= char32_t(h - '0');
            else if (h >= 'a' && h <= 'f')
                v |= char32_t(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                v |= char32_t(h - 'A' + 10);
            else
                fail();
        }
        return v;
    }

    // Passes over one multi-byte UTF-8 character, refusing overlong forms, surrogates and
    // code points past U+10FFFF (RFC 3629).
    void utf8Sequence() {
        const auto b0 = static_cast<unsigned char>(*p_);
        unsigned char lo = 0x80, hi = 0xBF;
        int more;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            more = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            more = 2;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            more = 3;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            fail();
        }
        if (end_ - p_ <= more) fail();
        ++p_;
        for (int i = 0; i < more; ++i) {
            const auto b = static_cast<unsigned char>(*p_++);
            if (b < lo || b > hi) fail();
            lo = 0x80;
            hi = 0xBF;
        }
    }

    const char* p_;
    const char* end_;
    std::string& scratch_;
    std::vector<char>& stack_;
};

} // namespace

bool readAnswer(std::string_view text, Want want, Answer& answer, std::string& scratch,
                std::vector<char>& stack) {
    return AnswerReader(text, scratch, stack).read(answer, want);
}

} // namespace datajson
