// .xlsx workbooks: a zip archive of XML parts (Office Open XML, SpreadsheetML).
//
// Sheets and the shared-string table can be large, so they are never held as one XML tree:
// a scan over the part's bytes finds each <row> (or <si>) element and only that element is
// parsed with pugixml, in place. Everything read is bounded by WorkbookLimits.

#include "platform/WorkbookFormats.h"

#include <pugixml.hpp>
#include <zip.h>

#include <QFile>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace {

// Cap on the inflated size of the parts read whole into one pugixml tree (workbook, relationships,
// styles): 64 << 20 is 67,108,864 bytes. Sheets and the shared-string table use
// WorkbookLimits::maxPartBytes instead.
constexpr std::int64_t MaxSmallPartBytes = 64ll << 20; // workbook, relationships, styles

QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString partName(const std::string& part) {
    return fromUtf8(part);
}

// Drops any namespace prefix, so "x:row" gives "row", and a name without a colon is returned as it
// is. The namespace URI itself is never checked.
std::string_view localName(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool isElement(pugi::xml_node node, std::string_view local) {
    return node.type() == pugi::node_element && localName(node.name()) == local;
}

// Returns the first direct element child with that local name, or a null node. pugixml lets a null
// node be queried further, so chains such as child(child(workbook, "bookViews"), "workbookView")
// end in empty values and defaults.
pugi::xml_node child(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (isElement(c, local)) return c;
    return {};
}

// Matches attributes by local name too, so a lookup of "id" finds "r:id"; the first matching
// attribute wins. A null attribute reads as an empty value.
pugi::xml_attribute attribute(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (localName(a.name()) == local) return a;
    return {};
}

// Strips only the four XML whitespace characters, from both ends; an all-blank input becomes
// empty.
std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

template <class T> std::optional<T> parseUnsigned(std::string_view s, T max) {
    // Trimmed first, so " 12 " gives 12. The rest must be all digits: "12x" fails the end test, an
    // empty string fails outright, and a value above `max` or beyond the type's range fails too.
    // For a signed T, from_chars also takes a leading '-', so callers check the lower bound
    // themselves.
    s = trimmed(s);
    T value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value > max)
        return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view s) {
    s = trimmed(s);
    // std::from_chars does not accept a leading '+', so one is dropped here: "+1.5" gives 1.5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Rejects trailing text, out-of-range input such as "1e400", and the "inf" and "nan" spellings
    // that from_chars would otherwise return as non-finite values.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "B7" to row 7, column 2.
bool parseCellAddress(std::string_view s, int& row, int& col) {
    // Letters are read as a bijective base-26 number in either case: "AB" gives 1 * 26 + 2 = 28.
    // The limit is checked after each letter, so a long run of letters fails before it can
    // overflow.
    std::size_t i = 0;
    col = 0;
    for (; i < s.size() && ((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z')); ++i) {
        col = col * 26 + ((s[i] & ~0x20) - 'A' + 1);
        if (col > SheetBuilder::MaxCol) return false;
    }
    // An address must begin with a letter; "7" alone has no column.
    if (i == 0) return false;
    const auto r = parseUnsigned<int>(s.substr(i), SheetBuilder::MaxRow);
    // The digit test on s[i] rejects what trimming or from_chars would let through, such as "B 7"
    // or "B-1". It runs only after parseUnsigned has succeeded, so s[i] exists, because letters
    // alone leave an empty rest and fail first. Row 0 is refused because rows count from 1.
    if (!r || *r < 1 || s[i] < '0' || s[i] > '9') return false;
    row = *r;
    return true;
}

// Parts may be stored in UTF-16; the scan below works on UTF-8.
void toUtf8(std::string& xml) {
    // Fewer than two bytes cannot show a UTF-16 marker, so such input is kept as it is.
    if (xml.size() < 2) return;
    const auto b0 = static_cast<unsigned char>(xml[0]);
    const auto b1 = static_cast<unsigned char>(xml[1]);
    // A big-endian byte-order mark, or a zero byte before '<' (big-endian without a mark), means
    // UTF-16BE. Swapping each byte pair turns it into the little-endian units that the conversion
    // below reads.
    if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0 && b1 == '<')) {
        for (std::size_t i = 0; i + 1 < xml.size(); i += 2) // big-endian to the host's order
            std::swap(xml[i], xml[i + 1]);
    } else if (!((b0 == 0xFF && b1 == 0xFE) || (b0 == '<' && b1 == 0))) {
        return;
    }
    // The bytes are read as size / 2 UTF-16 units, so an odd trailing byte is dropped. A
    // byte-order mark is converted along with the text; the later scan looks only for '<', so it
    // passes over the mark.
    const QByteArray utf8 =
        QStringView(reinterpret_cast<const char16_t*>(xml.data()), qsizetype(xml.size() / 2))
            .toUtf8();
    xml.assign(utf8.constData(), std::size_t(utf8.size()));
}

// ---------------------------------------------------------------------------------------------
// The zip archive

struct ZipCloser {
    // zip_discard closes the archive without writing anything back; the archive is only opened
    // read-only.
    void operator()(zip_t* zip) const { zip_discard(zip); }
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Owns the open archive. Every part goes through read(), which holds the inflated bytes to the
// caller's cap.
class Archive {
public:
    Archive(zip_source_t* source, const QString& file) : m_file(file) {
        zip_error_t error;
        zip_error_init(&error);
        // On success the archive takes over `source`. On failure it stays with the caller, so it
        // is freed below before throwing.
        m_zip.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        if (!m_zip) {
            const int code = zip_error_code_zip(&error);
            const QString detail = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            zip_source_free(source);
            // A zip's central directory sits at the end of the file, so a file cut short shows no
            // zip at all; that case gets its own message.
            if (code == ZIP_ER_NOZIP)
                throw WorkbookError(file, QStringLiteral("the file is damaged: its zip directory "
                                                         "is missing (was it cut short?)"));
            throw WorkbookError(file, QStringLiteral("the file is damaged (%1)").arg(detail));
        }
        zip_error_fini(&error);
    }

    bool contains(const std::string& part) const { return locate(part) >= 0; }

    // Part names ignore case (Open Packaging Conventions). -1 when there is no such part.
    zip_int64_t locate(const std::string& part) const {
        // The returned entry index also serves to tell whether two names lead to the same entry.
        return zip_name_locate(m_zip.get(), part.c_str(), ZIP_FL_NOCASE);
    }

    // The part's bytes, refusing parts that inflate beyond `cap`.
    std::string read(const std::string& part, std::int64_t cap) const {
        // A missing part throws rather than reading as empty, so callers that can do without a
        // part test contains() first.
        const zip_int64_t index = locate(part);
        if (index < 0)
            throw WorkbookError(m_file,
                                QStringLiteral("the part %1 is missing").arg(partName(part)));
        std::unique_ptr<zip_file_t, ZipCloser> entry(zip_fopen_index(m_zip.get(), index, 0));
        if (!entry) {
            const zip_error_t* error = zip_get_error(m_zip.get());
            const int code = zip_error_code_zip(error);
            // A part that needs a password, or that uses encryption libzip cannot handle, is
            // reported as encrypted instead of with the generic read message.
            if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_ENCRNOTSUPP)
                throw WorkbookError(m_file,
                                    QStringLiteral("the part %1 is encrypted").arg(partName(part)));
            throw WorkbookError(m_file,
                                QStringLiteral("the part %1 cannot be read (%2)")
                                    .arg(partName(part), QString::fromUtf8(zip_error_strerror(
                                                             const_cast<zip_error_t*>(error)))));
        }
        std::string bytes;
        zip_stat_t stat;
        zip_stat_init(&stat);
        // For example, with a 64 MiB cap, a part that claims 1 GiB reserves only 16 MiB; the
        // string still grows as real bytes arrive.
        if (zip_stat_index(m_zip.get(), zip_uint64_t(index), 0, &stat) == 0 &&
            (stat.valid & ZIP_STAT_SIZE))
            // The size is the archive's claim: reserve no more than a modest share of it.
            bytes.reserve(std::size_t(std::min<zip_uint64_t>(
                stat.size, zip_uint64_t(std::min<std::int64_t>(cap, 16ll << 20)))));
        // Reads in 64 KiB chunks, so memory follows the bytes actually inflated.
        char buffer[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
            if (n < 0)
                throw WorkbookError(
                    m_file, QStringLiteral("the part %1 is damaged (%2)")
                                .arg(partName(part), QString::fromUtf8(zip_error_strerror(
                                                         zip_file_get_error(entry.get())))));
            if (n == 0) break;
            // Checked before appending, so the string never holds more than `cap` bytes; a part of
            // exactly `cap` bytes is accepted.
            if (std::int64_t(bytes.size()) + n > cap)
                throw WorkbookError(m_file, QStringLiteral("the part %1 is larger than %2 bytes "
                                                           "uncompressed")
                                                .arg(partName(part))
                                                .arg(cap));
            bytes.append(buffer, std::size_t(n));
        }
        return bytes;
    }

private:
    QString m_file;
    std::unique_ptr<zip_t, ZipCloser> m_zip;
};

// ---------------------------------------------------------------------------------------------
// XML

[[noreturn]] void malformed(const QString& file, const std::string& part, std::size_t offset,
                            const QString& what) {
    // `offset` counts bytes in the buffer that was scanned or parsed. For a part stored as UTF-16,
    // that is its UTF-8 conversion.
    throw WorkbookError(file, QStringLiteral("the part %1 is not well-formed XML (%2, at byte %3)")
                                  .arg(partName(part), what)
                                  .arg(offset));
}

pugi::xml_document parseWhole(const std::string& xml, const QString& file,
                              const std::string& part) {
    // load_buffer copies the bytes, and encoding_auto lets pugixml detect UTF-16 itself, so parts
    // read whole need no toUtf8 call.
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result)
        malformed(file, part, std::size_t(result.offset), QString::fromUtf8(result.description()));
    // A part holding only a declaration or comments parses without error but has no root element.
    if (!doc.document_element()) malformed(file, part, 0, QStringLiteral("no element"));
    return doc;
}

// Finds every element named `local` (under any prefix) in `xml` and hands its bytes, start tag
// to end tag, to `onElement(begin, size)`. Elements of that name must not nest. Checks that the
// document has a root element that is closed, so a cut-short part is an error, not less data.
template <class OnElement>
void forEachElement(std::string& xml, std::string_view local, const QString& file,
                    const std::string& part, OnElement&& onElement) {
    // The buffer is mutable because the callback may parse each element in place.
    char* const begin = xml.data();
    char* const end = begin + xml.size();
    const auto offset = [begin](const char* p) { return std::size_t(p - begin); };
    // Returns a pointer into the buffer at the first occurrence of `what` at or after `from`, or
    // null.
    const auto find = [end](const char* from, std::string_view what) -> char* {
        const std::string_view rest(from, std::size_t(end - from));
        const std::size_t at = rest.find(what);
        return at == std::string_view::npos ? nullptr : const_cast<char*>(from + at);
    };
    const auto startsWith = [end](const char* p, std::string_view what) {
        return std::size_t(end - p) >= what.size() && std::memcmp(p, what.data(), what.size()) == 0;
    };
    // Past a comment, CDATA section or processing instruction opening at `p`; null for others.
    const auto skipSpecial = [&](char* p) -> char* {
        std::string_view close;
        if (startsWith(p, "<!--"))
            close = "-->";
        else if (startsWith(p, "<![CDATA["))
            close = "]]>";
        else if (startsWith(p, "<?"))
            close = "?>";
        else
            return nullptr;
        char* q = find(p + 2, close);
        // A comment, CDATA section or processing instruction that is never closed is an error, not
        // the rest of the part.
        if (!q) malformed(file, part, offset(p), QStringLiteral("unterminated markup"));
        return q + close.size();
    };
    const auto isNameEnd = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
    };

    std::string_view root;
    bool rootClosed = false;
    char* p = begin;
    // In well-formed XML a raw '<' appears only where markup begins, so jumping from one '<' to
    // the next visits every tag, comment and section.
    while ((p = static_cast<char*>(std::memchr(p, '<', std::size_t(end - p))))) {
        if (char* next = skipSpecial(p)) {
            p = next;
            continue;
        }
        // Any other "<!" is a document type declaration. Refusing it means no part can declare
        // entities that its fragments, each parsed alone, would lack.
        if (startsWith(p, "<!"))
            malformed(file, part, offset(p),
                      QStringLiteral("document type declarations are not accepted"));
        // Only the root's end tag matters. Other end tags are stepped over, and scanning stops at
        // the root's end tag, so bytes after it are ignored.
        if (startsWith(p, "</")) {
            char* nameEnd = p + 2;
            while (nameEnd < end && !isNameEnd(*nameEnd))
                ++nameEnd;
            // The end tag is compared with the root's full name, prefix included.
            if (!root.empty() && std::string_view(p + 2, std::size_t(nameEnd - p - 2)) == root) {
                rootClosed = true;
                break;
            }
            p = nameEnd;
            continue;
        }
        char* nameEnd = p + 1;
        while (nameEnd < end && !isNameEnd(*nameEnd))
            ++nameEnd;
        const std::string_view name(p + 1, std::size_t(nameEnd - p - 1));
        if (name.empty())
            malformed(file, part, offset(p), QStringLiteral("an element without a name"));
        // The end of the start tag; '>' may stand inside quoted attribute values.
        char* gt = nameEnd;
        // A quote jumps to its closing match, so a '>' inside a value does not end the tag. An
        // unmatched quote leaves gt null, which the test below catches.
        while (gt < end && *gt != '>') {
            if (*gt == '"' || *gt == '\'') {
                gt = static_cast<char*>(std::memchr(gt + 1, *gt, std::size_t(end - gt - 1)));
                if (!gt) break;
            }
            ++gt;
        }
        if (!gt || gt >= end)
            malformed(file, part, offset(p), QStringLiteral("an unterminated tag"));
        // A start tag ending in "/>" has no content and no end tag to look for.
        const bool empty = gt[-1] == '/';
        // The first start tag is the root, and its name is kept to recognise its end tag. A
        // self-closing root, such as <sst/>, ends the scan with no elements found.
        if (root.empty()) {
            root = name;
            if (empty) {
                rootClosed = true;
                break;
            }
            p = gt + 1;
            continue;
        }
        // Other elements are passed at their start tag only, so the scan goes on into their
        // content; that is how <row> is found inside <sheetData>.
        if (localName(name) != local) {
            p = gt + 1;
            continue;
        }
        char* elementEnd = gt + 1;
        if (!empty) {
            // The matching end tag: the next "</name" followed by '>' outside comments and CDATA.
            char* q = gt + 1;
            for (;;) {
                q = static_cast<char*>(std::memchr(q, '<', std::size_t(end - q)));
                if (!q)
                    malformed(file, part, offset(p), QStringLiteral("an element is not closed"));
                if (char* next = skipSpecial(q)) {
                    q = next;
                    continue;
                }
                // "</rowX>" also starts with "</row"; the check for whitespace or '>' after the
                // name skips it.
                if (q[1] == '/' && startsWith(q + 2, name)) {
                    char* after = q + 2 + name.size();
                    while (after < end &&
                           (*after == ' ' || *after == '\t' || *after == '\r' || *after == '\n'))
                        ++after;
                    if (after < end && *after == '>') {
                        elementEnd = after + 1;
                        break;
                    }
                }
                // Moving on by one byte also steps past a "</name" that failed the check.
                ++q;
            }
        }
        // The callback may rewrite these bytes, as in-place parsing does. The scan resumes after
        // the element, so those bytes are never read again.
        onElement(p, std::size_t(elementEnd - p));
        p = elementEnd;
    }
    // A part without any element is an error rather than an empty result.
    if (root.empty()) malformed(file, part, 0, QStringLiteral("no element"));
    // Reaching the end without the root's end tag means the part was cut short; the offset
    // reported is the buffer's size.
    if (!rootClosed) malformed(file, part, xml.size(), QStringLiteral("the part ends early"));
}

[[noreturn]] void damagedCell(const QString& file, const std::string& part, int row, int col,
                              const QString& what) {
    throw WorkbookError(file, QStringLiteral("the part %1 has a damaged cell at row %2, column %3 "
                                             "(%4)")
                                  .arg(partName(part))
                                  .arg(row)
                                  .arg(col)
                                  .arg(what));
}

// parse_ws_pcdata keeps text nodes made only of whitespace, which pugixml drops by default, so a
// <t> holding just spaces keeps them.
constexpr unsigned FragmentParse = pugi::parse_default | pugi::parse_ws_pcdata;

// The text of a string item (<si>, <is>): its <t>, or its rich text runs' <t> joined; phonetic
// guides (<rPh>) are not part of the text.
QString stringItemText(pugi::xml_node item) {
    std::string utf8;
    // Both plain text and CDATA children of a <t> count, appended in document order. The joined
    // UTF-8 goes through decodeEscapedText once, at the end.
    const auto appendText = [&utf8](pugi::xml_node t) {
        for (pugi::xml_node c = t.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) utf8 += c.value();
    };
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (isElement(c, "t")) {
            appendText(c);
        } else if (isElement(c, "r")) {
            for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling())
                if (isElement(t, "t")) appendText(t);
        }
    }
    return decodeEscapedText(utf8);
}

// ---------------------------------------------------------------------------------------------
// Relationships

struct Relationship {
    std::string id;
    // The full relationship type URI, tested only by its ending (hasType).
    std::string type;
    std::string target; // a part name, resolved
};

std::string directoryOf(const std::string& part) {
    // "xl/workbook.xml" gives "xl"; a name without a slash, including the empty package name,
    // gives "".
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

// A relationship's target as a part name: absolute ("/xl/workbook.xml") or relative to the
// source part's folder, with "." and ".." resolved and %-escapes decoded.
std::string resolveTarget(const std::string& baseDirectory, std::string_view target) {
    std::string decoded;
    for (std::size_t i = 0; i < target.size(); ++i) {
        // A '%' needs two more characters to form an escape: "%20" becomes a space. "%2G" fails
        // the end test, because from_chars stops after "2", and is kept literally, as is a '%'
        // near the end.
        if (target[i] == '%' && i + 2 < target.size()) {
            unsigned value = 0;
            const auto [end, ec] =
                std::from_chars(target.data() + i + 1, target.data() + i + 3, value, 16);
            if (ec == std::errc() && end == target.data() + i + 3) {
                decoded += char(value);
                i += 2;
                continue;
            }
        }
        // Backslashes count as slashes.
        decoded += target[i] == '\\' ? '/' : target[i];
    }
    std::vector<std::string> segments;
    // Splits on '/', drops empty and "." segments, and pops one segment for each "..". A ".." at
    // the top is dropped, so the result never climbs above the archive root.
    const auto push = [&segments](std::string_view path) {
        std::size_t start = 0;
        // The <= lets the text after the last slash count as a segment. When no slash remains,
        // slash becomes the size, start passes it, and the loop ends.
        while (start <= path.size()) {
            std::size_t slash = path.find('/', start);
            if (slash == std::string_view::npos) slash = path.size();
            const std::string_view segment = path.substr(start, slash - start);
            if (segment == "..") {
                if (!segments.empty()) segments.pop_back();
            } else if (!segment.empty() && segment != ".") {
                segments.emplace_back(segment);
            }
            start = slash + 1;
        }
    };
    // Only a relative target starts from the source's folder. From base "xl",
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "../docProps/app.xml" gives
    // "docProps/app.xml", and "/xl/styles.xml" gives "xl/styles.xml".
    if (decoded.empty() || decoded.front() != '/') push(baseDirectory);
    push(decoded);
    // The segments are joined without a leading slash, the way zip entry names are stored.
    std::string part;
    for (const std::string& segment : segments) {
        if (!part.empty()) part += '/';
        part += segment;
    }
    return part;
}

std::string relationshipsPartOf(const std::string& part) {
    // "xl/workbook.xml" maps to "xl/_rels/workbook.xml.rels"; the empty name, which stands for the
    // package itself, maps to "_rels/.rels".
    const std::string directory = directoryOf(part);
    const std::string file =
        part.substr(part.rfind('/') == std::string::npos ? 0 : part.rfind('/') + 1);
    return (directory.empty() ? std::string() : directory + '/') + "_rels/" + file + ".rels";
}

std::vector<Relationship> readRelationships(const Archive& archive, const QString& file,
                                            const std::string& sourcePart, bool required) {
    const std::string relsPart = relationshipsPartOf(sourcePart);
    std::vector<Relationship> relationships;
    // Without a relationships part, `required` decides between an error and an empty list.
    if (!archive.contains(relsPart)) {
        if (required)
            throw WorkbookError(file,
                                QStringLiteral("the part %1 is missing").arg(partName(relsPart)));
        return relationships;
    }
    const std::string xml = archive.read(relsPart, MaxSmallPartBytes);
    const pugi::xml_document doc = parseWhole(xml, file, relsPart);
    const std::string base = directoryOf(sourcePart);
    // Only direct children of the root are read; missing Id, Type or Target attributes give empty
    // strings.
    for (pugi::xml_node r = doc.document_element().first_child(); r; r = r.next_sibling()) {
        if (!isElement(r, "Relationship")) continue;
        // An external relationship points outside the archive, so it has no part to resolve.
        if (std::string_view(attribute(r, "TargetMode").value()) == "External") continue;
        relationships.push_back({attribute(r, "Id").value(), attribute(r, "Type").value(),
                                 resolveTarget(base, attribute(r, "Target").value())});
    }
    return relationships;
}

// Relationship types end the same in transitional and strict files.
bool hasType(const Relationship& r, std::string_view suffix) {
    // The suffix includes its leading slash, so "/styles" matches ".../relationships/styles" but
    // not a type ending in "xstyles".
    return r.type.size() >= suffix.size() &&
           r.type.compare(r.type.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// ---------------------------------------------------------------------------------------------
// The workbook

class XlsxBook final : public WorkbookReader::Book {
public:
    // Opens the archive and reads everything except the sheets: the workbook part, shared strings
    // and styles. Any problem there surfaces from the constructor as a WorkbookError. `data` is
    // empty when the book is opened from a file.
    XlsxBook(zip_source_t* source, const QString& file, const WorkbookLimits& limits,
             QByteArray data = {})
        : m_data(std::move(data)), m_limits(limits) {
        format = WorkbookReader::Format::Xlsx;
        this->file = file;
        // Passing `source` hands it over; Archive frees it if the archive cannot be opened.
        m_archive = std::make_unique<Archive>(source, file);
        readWorkbook();
    }

    Sheet readSheet(int index) override;

private:
    void readWorkbook();
    void readSharedStrings(const std::string& part);
    void readStyles(const std::string& part);
    void readCell(pugi::xml_node c, int row, int col, SheetBuilder& sheet,
                  const std::string& part) const;

    // Declared before m_archive, so it is destroyed after the archive is closed, and the buffer
    // source never outlives the bytes it reads.
    QByteArray m_data; // the archive's bytes when opened from memory
    WorkbookLimits m_limits;
    std::unique_ptr<Archive> m_archive;
    // The resolved part name of each sheet, in the same order as sheetNames.
    std::vector<std::string> m_sheetParts;
    // Handed to each SheetBuilder, which refers to the same table when readCell adds shared-string
    // cells by index.
    std::shared_ptr<std::vector<QString>> m_strings = std::make_shared<std::vector<QString>>();
    // A cell whose style index lies beyond this vector is read as not a date.
    std::vector<bool> m_styleIsDate; // by cell style (xf) index
};

void XlsxBook::readWorkbook() {
    std::string workbookPart;
    // The package relationships ("_rels/.rels") are optional; the first officeDocument
    // relationship names the workbook part.
    for (const Relationship& r : readRelationships(*m_archive, file, std::string(), false))
        if (hasType(r, "/officeDocument")) {
            workbookPart = r.target;
            break;
        }
    // Without such a relationship, the usual location is tried.
    if (workbookPart.empty()) workbookPart = "xl/workbook.xml";
    // A binary workbook part ends in ".bin"; it is named as such rather than failing later as
    // malformed XML.
    if (workbookPart.size() > 4 && workbookPart.compare(workbookPart.size() - 4, 4, ".bin") == 0)
        throw WorkbookError(file, QStringLiteral("the workbook is in the binary .xlsb format, "
                                                 "not .xlsx"));
    // An OpenDocument package has content.xml in place of a workbook part; it is told apart only
    // to give a clearer message.
    if (!m_archive->contains(workbookPart) && m_archive->contains("content.xml"))
        throw WorkbookError(file, QStringLiteral("the file is an OpenDocument spreadsheet (.ods), "
                                                 "not an Excel workbook"));
    if (!m_archive->contains(workbookPart))
        throw WorkbookError(file, QStringLiteral("the file is a zip archive but not an Excel "
                                                 "workbook (no part %1)")
                                      .arg(partName(workbookPart)));

    const std::string xml = m_archive->read(workbookPart, MaxSmallPartBytes);
    const pugi::xml_document doc = parseWhole(xml, file, workbookPart);
    const pugi::xml_node workbook = doc.document_element();
    if (!isElement(workbook, "workbook"))
        throw WorkbookError(
            file, QStringLiteral("the part %1 is not a workbook").arg(partName(workbookPart)));

    // date1904 is an XML Schema boolean, so "1" or "true" turns it on; a missing workbookPr or
    // attribute leaves it off.
    const std::string_view date1904 = attribute(child(workbook, "workbookPr"), "date1904").value();
    dates1904 = date1904 == "1" || date1904 == "true";

    // Maps relationship id to resolved target; emplace keeps the first of duplicate ids.
    std::map<std::string, std::string> targets;
    bool haveStrings = false;
    bool haveStyles = false;
    for (const Relationship& r : readRelationships(*m_archive, file, workbookPart, true)) {
        targets.emplace(r.id, r.target);
        // std::exchange sets the flag and returns its old value, so only the first shared-strings
        // relationship and the first styles relationship are read. Both are read here, before any
        // sheet, because readCell depends on them.
        if (hasType(r, "/sharedStrings") && !std::exchange(haveStrings, true))
            readSharedStrings(r.target);
        else if (hasType(r, "/styles") && !std::exchange(haveStyles, true))
            readStyles(r.target);
    }

    // Parts are compared by zip index, so two names that differ only in case still count as one
    // part.
    std::set<zip_int64_t> sheetIndexes;
    for (pugi::xml_node s = child(workbook, "sheets").first_child(); s; s = s.next_sibling()) {
        if (!isElement(s, "sheet")) continue;
        const QString name = QString::fromUtf8(attribute(s, "name").value());
        // The attribute is found by local name, so the usual r:id matches.
        const auto target = targets.find(attribute(s, "id").value());
        // An unknown id and a target with no entry both give -1 and the error below. Past that
        // check, target->second is known to exist.
        const zip_int64_t index = target == targets.end() ? -1 : m_archive->locate(target->second);
        if (index < 0)
            throw WorkbookError(file, QStringLiteral("the sheet \"%1\" has no part").arg(name));
        // Sheets never share a part; a file whose sheets do would make one small archive
        // inflate the same part again for every sheet.
        if (!sheetIndexes.insert(index).second)
            throw WorkbookError(file, QStringLiteral("the sheet \"%1\" shares its part with "
                                                     "another sheet")
                                          .arg(name));
        sheetNames.push_back(name);
        m_sheetParts.push_back(target->second);
    }
    if (sheetNames.empty()) throw WorkbookError(file, QStringLiteral("the workbook has no sheets"));

    // activeTab defaults to 0 when it is absent, and a value outside the sheet range also falls
    // back to sheet 0.
    const int tab =
        attribute(child(child(workbook, "bookViews"), "workbookView"), "activeTab").as_int(0);
    activeSheet = tab >= 0 && tab < int(sheetNames.size()) ? tab : 0;
}

void XlsxBook::readSharedStrings(const std::string& part) {
    // Read under the limits' cap and scanned item by item, so the whole table is never one tree.
    std::string xml = m_archive->read(part, m_limits.maxPartBytes);
    toUtf8(xml);
    // The table's own count is not trusted: the items are counted as they come.
    pugi::xml_document doc;
    forEachElement(xml, "si", file, part, [&](char* begin, std::size_t size) {
        // Checked before adding, so with maxStrings of 1000 the 1001st item throws.
        if (std::int64_t(m_strings->size()) >= m_limits.maxStrings)
            throw WorkbookError(file, QStringLiteral("the shared-string table has more than %1 "
                                                     "entries")
                                          .arg(m_limits.maxStrings));
        const pugi::xml_parse_result result =
            doc.load_buffer_inplace(begin, size, FragmentParse, pugi::encoding_utf8);
        if (!result)
            malformed(file, part, std::size_t(begin - xml.data() + result.offset),
                      QString::fromUtf8(result.description()));
        m_strings->push_back(stringItemText(doc.document_element()));
    });
}

void XlsxBook::readStyles(const std::string& part) {
    const std::string xml = m_archive->read(part, MaxSmallPartBytes);
    const pugi::xml_document doc = parseWhole(xml, file, part);
    const pugi::xml_node styles = doc.document_element();
    // Maps custom number-format ids to whether isDateFormatCode takes the code as a date. A custom
    // id overrides a built-in format of the same number.
    std::map<unsigned, bool> customIsDate;
    for (pugi::xml_node f = child(styles, "numFmts").first_child(); f; f = f.next_sibling())
        if (isElement(f, "numFmt"))
            customIsDate[attribute(f, "numFmtId").as_uint()] =
                isDateFormatCode(QString::fromUtf8(attribute(f, "formatCode").value()));
    for (pugi::xml_node xf = child(styles, "cellXfs").first_child(); xf; xf = xf.next_sibling()) {
        if (!isElement(xf, "xf")) continue;
        // A missing numFmtId reads as 0. The vector gets one entry per <xf>, in order, so its
        // position is the style index that cells use.
        const unsigned id = attribute(xf, "numFmtId").as_uint();
        const auto custom = customIsDate.find(id);
        m_styleIsDate.push_back(custom != customIsDate.end() ? custom->second
                                                             : isBuiltInDateFormat(int(id)));
    }
}

Sheet XlsxBook::readSheet(int index) {
    // `index` is used without a range check, so it must lie within sheetNames. Nothing is cached:
    // each call reads and scans the sheet part again.
    const std::string& part = m_sheetParts[std::size_t(index)];
    std::string xml = m_archive->read(part, m_limits.maxPartBytes);
    toUtf8(xml);
    SheetBuilder sheet(file, sheetNames[std::size_t(index)], dates1904, m_limits.maxCells,
                       m_strings);
    pugi::xml_document doc;
    // Starts at 0, so a first <row> without r becomes row 1.
    int rowNumber = 0;
    forEachElement(xml, "row", file, part, [&](char* begin, std::size_t size) {
        // The row's offset within the part. Errors inside the row report this offset, since cells
        // have no byte position of their own here.
        const std::size_t at = std::size_t(begin - xml.data());
        const pugi::xml_parse_result result =
            doc.load_buffer_inplace(begin, size, FragmentParse, pugi::encoding_utf8);
        if (!result)
            malformed(file, part, at + std::size_t(result.offset),
                      QString::fromUtf8(result.description()));
        const pugi::xml_node row = doc.document_element();
        // A row or cell without an address follows the one before it.
        if (const pugi::xml_attribute r = attribute(row, "r")) {
            const auto number = parseUnsigned<int>(r.value(), SheetBuilder::MaxRow);
            if (!number || *number < 1)
                malformed(file, part, at,
                          QStringLiteral("row number \"%1\"").arg(QString::fromUtf8(r.value())));
            rowNumber = *number;
        } else if (++rowNumber > SheetBuilder::MaxRow) {
            malformed(file, part, at, QStringLiteral("more rows than a sheet can have"));
        }
        // For example, in a row with a cell r="C3" followed by a cell without r, the second cell
        // lands at row 3, column 4 (D3). cellCol starts at 0, so an unaddressed first cell is
        // column 1.
        int cellRow = rowNumber;
        int cellCol = 0;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!isElement(c, "c")) continue;
            if (const pugi::xml_attribute r = attribute(c, "r")) {
                // An explicit address sets both row and column, even when the row differs from its
                // <row>'s number, and later unaddressed cells follow on from it.
                if (!parseCellAddress(r.value(), cellRow, cellCol))
                    malformed(
                        file, part, at,
                        QStringLiteral("cell address \"%1\"").arg(QString::fromUtf8(r.value())));
            } else if (++cellCol > SheetBuilder::MaxCol) {
                malformed(file, part, at,
                          QStringLiteral("more cells in a row than a sheet can "
                                         "have"));
            }
            readCell(c, cellRow, cellCol, sheet, part);
        }
    });
    // finish() gives the assembled sheet once every row has been added.
    return sheet.finish();
}

void XlsxBook::readCell(pugi::xml_node c, int row, int col, SheetBuilder& sheet,
                        const std::string& part) const {
    // An absent or empty t means a number.
    const std::string_view type = attribute(c, "t").value();
    // An inline string keeps its text in <is>, so it is handled before the <v> test; a <v> is
    // accepted as a fallback.
    if (type == "inlineStr") {
        if (const pugi::xml_node is = child(c, "is"))
            sheet.addText(row, col, stringItemText(is));
        else if (const pugi::xml_node v = child(c, "v"))
            sheet.addText(row, col, decodeEscapedText(v.child_value()));
        return;
    }
    const pugi::xml_node v = child(c, "v");
    const std::string_view value = v.child_value();
    // A cell without a value adds nothing, so the sheet gets no entry for it.
    if (trimmed(value).empty()) return; // no value, or a formula whose result was never stored
    if (type.empty() || type == "n") {
        const auto number = parseNumber(value);
        if (!number)
            damagedCell(file, part, row, col,
                        QStringLiteral("\"%1\" is not a number").arg(fromUtf8(value)));
        // s defaults to style 0; the number is flagged as a date when that style's format is a
        // date format.
        const unsigned style = attribute(c, "s").as_uint(0);
        sheet.addNumber(row, col, *number, style < m_styleIsDate.size() && m_styleIsDate[style]);
    } else if (type == "s") {
        // The value is a zero-based index into the table. With three strings, "5" is an error,
        // reported as shared string "5" of 3.
        const auto index = parseUnsigned<std::uint32_t>(value, UINT32_MAX);
        if (!index || *index >= m_strings->size())
            damagedCell(file, part, row, col,
                        QStringLiteral("shared string \"%1\" of %2")
                            .arg(fromUtf8(value))
                            .arg(m_strings->size()));
        sheet.addSharedText(row, col, *index);
    } else if (type == "str") {
        sheet.addText(row, col, decodeEscapedText(value));
    } else if (type == "b") {
        // Accepts "1", "true", "0" and "false" after trimming; anything else is an error.
        const std::string_view b = trimmed(value);
        if (b == "1" || b == "true")
            sheet.addBoolean(row, col, true);
        else if (b == "0" || b == "false")
            sheet.addBoolean(row, col, false);
        else
            damagedCell(file, part, row, col,
                        QStringLiteral("\"%1\" is not a Boolean").arg(fromUtf8(value)));
    } else if (type == "e") {
        // Error cells keep their code text, trimmed.
        sheet.addError(row, col, fromUtf8(trimmed(value)));
    } else if (type == "d") {
        // A "d" cell holds a date as text; parseDateTimeText turns it into a serial number under
        // the workbook's date system, which is then stored as a date.
        const auto serial = parseDateTimeText(fromUtf8(value), dates1904);
        if (!serial)
            damagedCell(file, part, row, col,
                        QStringLiteral("\"%1\" is not a date").arg(fromUtf8(value)));
        sheet.addNumber(row, col, *serial, true);
    } else {
        // Any other type is refused rather than guessed at.
        damagedCell(file, part, row, col,
                    QStringLiteral("unknown cell type \"%1\"").arg(fromUtf8(type)));
    }
}

} // namespace

std::unique_ptr<WorkbookReader::Book> openXlsxFile(const QString& path,
                                                   const WorkbookLimits& limits) {
    zip_error_t error;
    zip_error_init(&error);
    // Start 0 and length -1 cover the whole file; QFile::encodeName converts the path to the local
    // file-system encoding.
    zip_source_t* source =
        zip_source_file_create(QFile::encodeName(path).constData(), 0, -1, &error);
    if (!source) {
        const QString detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw WorkbookError(path, QStringLiteral("the file cannot be opened (%1)").arg(detail));
    }
    // From here the source belongs to the book's Archive, which frees it if the archive cannot be
    // opened.
    zip_error_fini(&error);
    return std::make_unique<XlsxBook>(source, path, limits);
}

std::unique_ptr<WorkbookReader::Book> openXlsxData(const QByteArray& data, const QString& name,
                                                   const WorkbookLimits& limits) {
    zip_error_t error;
    zip_error_init(&error);
    // The source reads the caller's bytes; the book keeps a (shared) copy alive.
    zip_source_t* source =
        zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &error);
    // libzip's error detail is discarded; a failure is reported only as lack of memory.
    zip_error_fini(&error);
    if (!source) throw WorkbookError(name, QStringLiteral("out of memory"));
    // The book stores a copy of `data`. QByteArray shares its buffer implicitly, so no bytes are
    // duplicated, and that copy keeps the buffer alive for the source.
    return std::make_unique<XlsxBook>(source, name, limits, data);
}
