// .xls workbooks (Excel 97-2003): BIFF8 records in an OLE compound file.
//
// These files come from customers' own programs, some old, some odd and some damaged on the
// way, so nothing in them is trusted: every length, offset, count and index is checked against
// the bytes really there before it is used, every walk only moves forward, and whatever does not
// fit ends in a WorkbookError. Only the records that carry sheets, strings, number formats and
// cell values are read; the rest are stepped over.
//
// Text in BIFF8 is UTF-16, or Latin-1 where every character fits in one byte; the CODEPAGE
// record only matters to the 8-bit strings of Excel 5.0/95 files, which are refused.

#include "platform/WorkbookFormats.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace {

struct Damaged {
    QString what;
};

std::uint16_t u16(const char* p) {
    return std::uint16_t(std::uint8_t(p[0]) | (std::uint8_t(p[1]) << 8));
}

std::uint32_t u32(const char* p) {
    return std::uint32_t(u16(p)) | (std::uint32_t(u16(p + 2)) << 16);
}

double f64(const char* p) {
    const std::uint64_t bits = std::uint64_t(u32(p)) | (std::uint64_t(u32(p + 4)) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The streams of an OLE compound file, bounds-checked and loop-safe.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& data) : m_data(data) {
        if (data.size() < 512)
            throw Damaged{QStringLiteral("the compound file header is cut short")};
        const char* h = data.constData();
        const std::uint16_t shift = u16(h + 0x1E);
        if (shift != 9 && shift != 12)
            throw Damaged{QStringLiteral("the compound file has an unknown sector size")};
        m_sectorSize = 1u << shift;
        if (u16(h + 0x20) != 6 || u32(h + 0x38) != 4096)
            throw Damaged{QStringLiteral("the compound file has an unknown mini sector size")};
        m_sectorCount =
            std::uint32_t((std::uint64_t(data.size()) + m_sectorSize - 1) / m_sectorSize - 1);

        // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain.
        const std::uint32_t fatSectors = u32(h + 0x2C);
        if (fatSectors > m_sectorCount)
            throw Damaged{QStringLiteral("the compound file's allocation table is too large")};
        std::vector<std::uint32_t> fatSectorIds;
        for (int i = 0; i < 109 && fatSectorIds.size() < fatSectors; ++i)
            fatSectorIds.push_back(u32(h + 0x4C + 4 * i));
        std::uint32_t difat = u32(h + 0x44);
        for (std::uint32_t hops = 0; fatSectorIds.size() < fatSectors; ++hops) {
            if (hops > m_sectorCount)
                throw Damaged{QStringLiteral("the compound file's allocation list loops")};
            const char* s = sector(difat);
            const std::uint32_t perSector = m_sectorSize / 4 - 1;
            for (std::uint32_t i = 0; i < perSector && fatSectorIds.size() < fatSectors; ++i)
                fatSectorIds.push_back(u32(s + 4 * i));
            difat = u32(s + 4 * perSector);
        }
        for (std::uint32_t id : fatSectorIds) {
            const char* s = sector(id);
            for (std::uint32_t i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(u32(s + 4 * i));
        }

        const QByteArray directory = chain(m_fat, u32(h + 0x30), -1, false);
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            const char* e = directory.constData() + at;
            Entry entry;
            // A name is at most 31 UTF-16 units and its terminator; more is damage.
            const std::uint16_t nameBytes = u16(e + 64);
            if (nameBytes > 64 || nameBytes % 2)
                throw Damaged{QStringLiteral("the compound file's directory is damaged")};
            for (int i = 0; i + 1 < nameBytes; i += 2)
                if (const char16_t c = u16(e + i)) entry.name += QChar(c);
            entry.type = std::uint8_t(e[66]);
            entry.start = u32(e + 116);
            entry.size = u32(e + 120); // the high half is unused in version 3 files
            m_entries.push_back(entry);
        }
        if (m_entries.empty() || m_entries.front().type != 5)
            throw Damaged{QStringLiteral("the compound file has no root entry")};
        const std::uint32_t miniFatStart = u32(h + 0x3C);
        if (miniFatStart < 0xFFFFFFFA) {
            const QByteArray miniFat = chain(m_fat, miniFatStart, -1, false);
            for (qsizetype at = 0; at + 4 <= miniFat.size(); at += 4)
                m_miniFat.push_back(u32(miniFat.constData() + at));
            m_miniStream = chain(m_fat, m_entries.front().start, m_entries.front().size, false);
        }
    }

    bool contains(const QString& name) const { return find(name) != nullptr; }

    QByteArray stream(const QString& name) const {
        const Entry* entry = find(name);
        if (!entry) throw Damaged{QStringLiteral("the compound file has no %1 stream").arg(name)};
        return chain(entry->size < 4096 ? m_miniFat : m_fat, entry->start, entry->size,
                     entry->size < 4096);
    }

private:
    struct Entry {
        QString name;
        std::uint8_t type = 0;
        std::uint32_t start = 0;
        std::uint32_t size = 0;
    };

    const Entry* find(const QString& name) const {
        for (const Entry& e : m_entries)
            if (e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
        return nullptr;
    }

    const char* sector(std::uint32_t id) const {
        const std::uint64_t at = (std::uint64_t(id) + 1) * m_sectorSize;
        if (id >= m_sectorCount || at + m_sectorSize > std::uint64_t(m_data.size()))
            throw Damaged{QStringLiteral("the compound file is cut short or damaged")};
        return m_data.constData() + at;
    }

    // The bytes of a sector chain; `size` -1 follows it to its end.
    QByteArray chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                     std::int64_t size, bool mini) const {
        const std::uint32_t unit = mini ? 64 : m_sectorSize;
        const std::int64_t room = mini ? m_miniStream.size() : m_data.size();
        if (size > room) throw Damaged{QStringLiteral("a stream is larger than the file")};
        QByteArray bytes;
        std::uint32_t id = start;
        for (std::size_t hops = 0; size < 0 || bytes.size() < size; ++hops) {
            if (id == 0xFFFFFFFE && size < 0) break;
            if (id >= table.size() || hops > table.size())
                throw Damaged{QStringLiteral("a stream's sector chain is damaged")};
            if (mini) {
                const std::uint64_t at = std::uint64_t(id) * unit;
                if (at + unit > std::uint64_t(m_miniStream.size()))
                    throw Damaged{QStringLiteral("a stream's sector chain is damaged")};
                bytes.append(m_miniStream.constData() + at, unit);
            } else {
                bytes.append(sector(id), unit);
            }
            id = table[id];
        }
        if (size >= 0) bytes.truncate(qsizetype(size));
        return bytes;
    }

    const QByteArray& m_data;
    std::uint32_t m_sectorSize = 512;
    std::uint32_t m_sectorCount = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    QByteArray m_miniStream;
    std::vector<Entry> m_entries;
};

// ---------------------------------------------------------------------------------------------
// Records

enum RecordType : std::uint16_t {
    Formula = 0x0006,
    Eof = 0x000A,
    DateMode = 0x0022,
    FilePass = 0x002F,
    Continue = 0x003C,
    Window1 = 0x003D,
    BoundSheet = 0x0085,
    MulRk = 0x00BD,
    RichLabel = 0x00D6, // RSTRING: a LABEL with formatting runs
    Xf = 0x00E0,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    String = 0x0207, // a formula's text result
    Rk = 0x027E,
    Format = 0x041E,
    Bof = 0x0809,
};

Damaged damagedAt(qsizetype at, const QString& why) {
    return Damaged{
        QStringLiteral("the workbook stream is damaged at byte %1 (%2)").arg(at).arg(why)};
}

struct Record {
    std::uint16_t type = 0;
    std::uint16_t length = 0;
    const char* body = nullptr;
    qsizetype at = 0; // where its header starts in the stream
};

// Steps through the records of the workbook stream from one offset up to another.
class RecordWalk {
public:
    RecordWalk(const QByteArray& stream, qsizetype at, qsizetype end)
        : m_data(stream.constData()), m_at(at), m_end(std::min(end, stream.size())) {}

    // The next record; false at the end. A record that does not fit before the end is damage.
    bool next(Record& r) {
        if (m_at >= m_end) return false;
        if (m_end - m_at < 4 || m_end - m_at - 4 < u16(m_data + m_at + 2))
            throw damagedAt(m_at, QStringLiteral("a record runs past its end"));
        r.type = u16(m_data + m_at);
        r.length = u16(m_data + m_at + 2);
        r.body = m_data + m_at + 4;
        r.at = m_at;
        m_at += 4 + r.length;
        return true;
    }

    bool nextIs(std::uint16_t type) const {
        return m_end - m_at >= 4 && u16(m_data + m_at) == type;
    }

private:
    const char* m_data;
    qsizetype m_at;
    qsizetype m_end;
};

// A record's body, and the CONTINUE records after it, read as one run of bytes. Text is the
// exception: where its characters go on into the next record, that record starts with a fresh
// option byte saying whether they are one byte or two each.
class RecordReader {
public:
    RecordReader(const Record& record, QString damage) : m_damage(std::move(damage)) {
        m_parts.push_back({record.body, record.length});
    }
    RecordReader(const Record& record, RecordWalk& walk, QString damage)
        : RecordReader(record, std::move(damage)) {
        Record next;
        while (walk.nextIs(Continue) && walk.next(next))
            m_parts.push_back({next.body, next.length});
    }

    std::uint8_t u8() {
        while (m_pos == m_parts[m_part].size)
            nextPart();
        return std::uint8_t(m_parts[m_part].data[m_pos++]);
    }
    std::uint16_t u16() {
        const std::uint16_t low = u8();
        return std::uint16_t(low | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | (std::uint32_t(u16()) << 16);
    }

    void skip(std::int64_t bytes) {
        while (bytes > 0) {
            while (m_pos == m_parts[m_part].size)
                nextPart();
            const int step = int(std::min<std::int64_t>(bytes, m_parts[m_part].size - m_pos));
            m_pos += step;
            bytes -= step;
        }
    }

    std::int64_t remaining() const {
        std::int64_t bytes = m_parts[m_part].size - m_pos;
        for (std::size_t i = m_part + 1; i < m_parts.size(); ++i)
            bytes += m_parts[i].size;
        return bytes;
    }

    // A string: its character count in `countBytes` bytes, an option byte, and with
    // `formatted` the counts of formatting runs and phonetic data, which are skipped.
    QString text(int countBytes, bool formatted) {
        int count = countBytes == 1 ? u8() : u16();
        const std::uint8_t options = u8();
        const int runs = formatted && (options & 0x08) ? u16() : 0;
        const std::uint32_t phonetic = formatted && (options & 0x04) ? u32() : 0;
        bool wide = options & 0x01;
        QString s;
        s.reserve(count);
        while (count > 0) {
            if (m_pos == m_parts[m_part].size) {
                nextPart();
                wide = u8() & 0x01;
                continue;
            }
            const Part& part = m_parts[m_part];
            const int step = std::min(count, (part.size - m_pos) / (wide ? 2 : 1));
            if (step == 0) throw Damaged{m_damage}; // half a character
            const char* p = part.data + m_pos;
            if (wide) {
                for (int i = 0; i < step; ++i)
                    s += QChar(::u16(p + 2 * i));
            } else {
                s += QLatin1String(p, step); // one-byte characters are the first 256 of Unicode
            }
            m_pos += step * (wide ? 2 : 1);
            count -= step;
        }
        skip(4 * std::int64_t(runs) + phonetic);
        return s;
    }

private:
    struct Part {
        const char* data;
        int size;
    };

    void nextPart() {
        if (m_part + 1 == m_parts.size()) throw Damaged{m_damage};
        ++m_part;
        m_pos = 0;
    }

    QString m_damage;
    std::vector<Part> m_parts;
    std::size_t m_part = 0;
    int m_pos = 0;
};

// An RK number: 30 bits of an integer or of a double's top, perhaps hundredths.
double rkNumber(std::uint32_t rk) {
    double value;
    if (rk & 0x02) {
        value = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

std::optional<QString> errorCode(std::uint8_t code) {
    static const std::map<std::uint8_t, const char*> codes = {
        {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
        {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},    {0x2B, "#GETTING_DATA"},
    };
    const auto found = codes.find(code);
    if (found == codes.end()) return std::nullopt;
    return QString::fromLatin1(found->second);
}

// ---------------------------------------------------------------------------------------------
// The workbook

class XlsBook final : public WorkbookReader::Book {
public:
    XlsBook(const QByteArray& bytes, const QString& name, const WorkbookLimits& limits)
        : m_limits(limits) {
        format = WorkbookReader::Format::Xls;
        file = name;
        try {
            const CompoundFile cfb(bytes);
            if (cfb.contains(QStringLiteral("EncryptedPackage")))
                throw Damaged{QStringLiteral("the workbook is protected by a password")};
            if (!cfb.contains(QStringLiteral("Workbook"))) {
                if (cfb.contains(QStringLiteral("Book"))) throw oldFormat();
                throw Damaged{QStringLiteral("the file holds no Excel workbook (it may be "
                                             "another kind of Office document)")};
            }
            m_stream = cfb.stream(QStringLiteral("Workbook"));
            readGlobals();
        } catch (const Damaged& d) {
            throw WorkbookError(file, d.what);
        }
    }

    Sheet readSheet(int index) override {
        SheetBuilder sheet(file, sheetNames[std::size_t(index)], dates1904, m_limits.maxCells,
                           m_strings);
        try {
            readCells(index, sheet);
        } catch (const Damaged& d) {
            throw WorkbookError(file, d.what);
        }
        return sheet.finish();
    }

private:
    struct Place {
        qsizetype start; // its BOF record
        qsizetype end;   // where the next sheet starts, or the stream ends
    };

    static Damaged oldFormat() {
        return Damaged{QStringLiteral("the workbook is in the Excel 5.0/95 format or older, "
                                      "which is not supported: save it as .xlsx or as an Excel "
                                      "97-2003 workbook")};
    }

    void readGlobals();
    void readStringTable(RecordReader& in, qsizetype at);
    void readCells(int index, SheetBuilder& sheet) const;
    bool shownAsDate(std::uint16_t xf) const { return xf < m_xfIsDate.size() && m_xfIsDate[xf]; }

    WorkbookLimits m_limits;
    QByteArray m_stream;
    std::vector<Place> m_places; // of the worksheets, in tab order as sheetNames
    std::vector<bool> m_xfIsDate;
    std::shared_ptr<std::vector<QString>> m_strings = std::make_shared<std::vector<QString>>();
};

void XlsBook::readGlobals() {
    RecordWalk walk(m_stream, 0, m_stream.size());
    Record r;
    if (!walk.next(r) || r.type != Bof || r.length < 4)
        throw Damaged{QStringLiteral("the workbook stream does not start with a BOF record")};
    if (u16(r.body) != 0x0600) throw oldFormat();
    if (u16(r.body + 2) != 0x0005)
        throw Damaged{QStringLiteral("the workbook stream does not start with the workbook")};

    struct Tab {
        QString name;
        qsizetype start;
        bool worksheet;
    };
    std::vector<Tab> bound;
    std::vector<std::uint16_t> xfFormats;
    std::map<std::uint16_t, bool> customIsDate;
    int activeTab = 0;
    bool windowSeen = false;
    bool stringsSeen = false;
    bool ended = false;
    while (!ended && walk.next(r)) {
        const auto tooShort = [&](std::uint16_t need) {
            if (r.length < need)
                throw damagedAt(r.at, QStringLiteral("a record is %1 bytes long, too short "
                                                     "for its contents")
                                          .arg(r.length));
        };
        switch (r.type) {
        case Eof:
            ended = true;
            break;
        case FilePass:
            throw Damaged{QStringLiteral("the workbook is protected by a password")};
        case DateMode:
            tooShort(2);
            dates1904 = u16(r.body) == 1;
            break;
        case Window1: // the first window's selected tab
            tooShort(12);
            if (!std::exchange(windowSeen, true)) activeTab = u16(r.body + 10);
            break;
        case Format: {
            RecordReader in(r, damagedAt(r.at, QStringLiteral("a number format runs past its "
                                                              "record"))
                                   .what);
            const std::uint16_t id = in.u16();
            customIsDate[id] = isDateFormatCode(in.text(2, false));
            break;
        }
        case Xf:
            tooShort(4);
            xfFormats.push_back(u16(r.body + 2));
            break;
        case BoundSheet: {
            RecordReader in(r, damagedAt(r.at, QStringLiteral("a sheet name runs past its "
                                                              "record"))
                                   .what);
            const std::uint32_t start = in.u32();
            in.u8(); // visible or hidden: hidden sheets are listed all the same
            const bool worksheet = in.u8() == 0x00; // not a chart, macro or module sheet
            bound.push_back({in.text(1, false), qsizetype(start), worksheet});
            break;
        }
        case Sst:
            if (!std::exchange(stringsSeen, true)) {
                RecordReader in(r, walk,
                                QStringLiteral("the string table at byte %1 is damaged").arg(r.at));
                readStringTable(in, r.at);
            }
            break;
        default:
            break;
        }
    }
    if (!ended)
        throw Damaged{QStringLiteral("the workbook stream is cut short (its first part has no "
                                     "end record)")};

    for (const std::uint16_t id : xfFormats) {
        const auto custom = customIsDate.find(id);
        m_xfIsDate.push_back(custom != customIsDate.end() ? custom->second
                                                          : isBuiltInDateFormat(id));
    }

    // Each sheet's records run up to where the next one starts: no byte is read for two
    // sheets, however the offsets were bent.
    std::set<qsizetype> starts;
    for (const Tab& b : bound)
        if (!starts.insert(b.start).second)
            throw Damaged{
                QStringLiteral("the sheet \"%1\" starts where another sheet does").arg(b.name)};
    for (std::size_t tab = 0; tab < bound.size(); ++tab) {
        const Tab& b = bound[tab];
        if (!b.worksheet) continue;
        if (b.start > m_stream.size() - 4 || u16(m_stream.constData() + b.start) != Bof)
            throw Damaged{QStringLiteral("the sheet \"%1\" is missing (nothing starts at byte "
                                         "%2 of the workbook stream)")
                              .arg(b.name)
                              .arg(b.start)};
        const auto next = starts.upper_bound(b.start);
        if (int(tab) == activeTab) activeSheet = int(sheetNames.size());
        sheetNames.push_back(b.name);
        m_places.push_back({b.start, next == starts.end() ? m_stream.size() : *next});
    }
    if (sheetNames.empty()) throw Damaged{QStringLiteral("the workbook has no sheets")};
}

void XlsBook::readStringTable(RecordReader& in, qsizetype at) {
    in.u32(); // references to the strings, not needed
    const std::uint32_t unique = in.u32();
    // A string takes three bytes at the least, so the table's count can be checked before a
    // single string is read.
    if (unique > in.remaining() / 3)
        throw Damaged{QStringLiteral("the string table at byte %1 is damaged (it claims %2 "
                                     "strings in %3 bytes)")
                          .arg(at)
                          .arg(unique)
                          .arg(in.remaining())};
    if (std::int64_t(unique) > m_limits.maxStrings)
        throw Damaged{QStringLiteral("the shared-string table has more than %1 entries")
                          .arg(m_limits.maxStrings)};
    m_strings->reserve(unique);
    for (std::uint32_t i = 0; i < unique; ++i)
        m_strings->push_back(in.text(2, true));
}

void XlsBook::readCells(int index, SheetBuilder& sheet) const {
    const QString& name = sheetNames[std::size_t(index)];
    const Place& place = m_places[std::size_t(index)];
    RecordWalk walk(m_stream, place.start, place.end);
    Record r;
    int depth = 0;   // embedded charts are substreams of their own, BOF to EOF
    int textRow = 0; // the formula whose text result the next STRING record holds
    int textCol = 0;
    while (walk.next(r)) {
        if (r.type == Bof) {
            ++depth;
            continue;
        }
        if (r.type == Eof) {
            if (--depth == 0) return;
            continue;
        }
        if (depth != 1) continue;
        if (r.type == String) {
            if (textRow == 0) continue;
            RecordReader in(r, walk,
                            damagedAt(r.at, QStringLiteral("a formula's text runs past its "
                                                           "record"))
                                .what);
            const QString text = in.text(2, false);
            if (!text.isEmpty()) sheet.addText(textRow, textCol, text); // "" reads Empty
            textRow = 0;
            continue;
        }

        const std::uint16_t minimum = [&]() -> std::uint16_t {
            switch (r.type) {
            case Label:
            case RichLabel:
                return 6;
            case BoolErr:
                return 8;
            case LabelSst:
            case Rk:
                return 10;
            case MulRk:
                return 12;
            case Number:
                return 14;
            case Formula:
                return 20;
            default:
                return 0;
            }
        }();
        if (minimum == 0) continue; // not a cell, or a formatted but empty one (BLANK, MULBLANK)
        if (r.length < minimum)
            throw damagedAt(r.at, QStringLiteral("a cell record is %1 bytes long, too short for "
                                                 "its contents")
                                      .arg(r.length));
        textRow = 0;
        const int row = u16(r.body) + 1;
        const int col = u16(r.body + 2) + 1;
        const std::uint16_t xf = u16(r.body + 4);
        const auto damagedCell = [&](const QString& why, int column = 0) {
            return Damaged{QStringLiteral("the sheet \"%1\" has a damaged cell at row %2, column "
                                          "%3 (%4)")
                               .arg(name)
                               .arg(row)
                               .arg(column ? column : col)
                               .arg(why)};
        };
        const auto addNumber = [&](int column, double value, std::uint16_t style) {
            if (!std::isfinite(value))
                throw damagedCell(QStringLiteral("not a finite number"), column);
            sheet.addNumber(row, column, value, shownAsDate(style));
        };
        const auto addError = [&](std::uint8_t code) {
            const auto text = errorCode(code);
            if (!text) throw damagedCell(QStringLiteral("unknown error code %1").arg(int(code)));
            sheet.addError(row, col, *text);
        };
        const auto addBoolean = [&](std::uint8_t value) {
            if (value > 1) throw damagedCell(QStringLiteral("%1 is not a Boolean").arg(int(value)));
            sheet.addBoolean(row, col, value == 1);
        };

        switch (r.type) {
        case LabelSst: {
            const std::uint32_t i = u32(r.body + 6);
            if (i >= m_strings->size())
                throw damagedCell(
                    QStringLiteral("shared string %1 of %2").arg(i).arg(m_strings->size()));
            sheet.addSharedText(row, col, i);
            break;
        }
        case Label:
        case RichLabel: {
            Record text = r;
            text.body += 6;
            text.length -= 6;
            RecordReader in(text,
                            damagedCell(QStringLiteral("its text runs past its record")).what);
            sheet.addText(row, col, in.text(2, false));
            break;
        }
        case Number:
            addNumber(col, f64(r.body + 6), xf);
            break;
        case Rk:
            addNumber(col, rkNumber(u32(r.body + 6)), xf);
            break;
        case MulRk: // a run of RK cells: style and number for each, then the last column
            if ((r.length - 6) % 6 != 0)
                throw damagedAt(r.at, QStringLiteral("a run of numbers does not fill its record"));
            for (int i = 0; i < (r.length - 6) / 6; ++i) {
                const char* cell = r.body + 4 + 6 * i;
                addNumber(col + i, rkNumber(u32(cell + 2)), u16(cell));
            }
            break;
        case BoolErr:
            if (r.body[7] == 0)
                addBoolean(std::uint8_t(r.body[6]));
            else if (r.body[7] == 1)
                addError(std::uint8_t(r.body[6]));
            else
                throw damagedCell(QStringLiteral("neither a Boolean nor an error"));
            break;
        case Formula: {
            // The result as last calculated: a number, or a marked kind of value.
            const char* value = r.body + 6;
            if (u16(value + 6) != 0xFFFF) {
                addNumber(col, f64(value), xf);
                break;
            }
            switch (std::uint8_t(value[0])) {
            case 0: // text, in the STRING record that follows
                textRow = row;
                textCol = col;
                break;
            case 1:
                addBoolean(std::uint8_t(value[2]));
                break;
            case 2:
                addError(std::uint8_t(value[2]));
                break;
            case 3: // empty text
                break;
            default:
                throw damagedCell(
                    QStringLiteral("unknown kind of result %1").arg(int(std::uint8_t(value[0]))));
            }
            break;
        }
        default:
            break;
        }
    }
    throw Damaged{QStringLiteral("the sheet \"%1\" is cut short (its records stop before its end "
                                 "record)")
                      .arg(name)};
}

} // namespace

std::unique_ptr<WorkbookReader::Book> openXlsData(const QByteArray& data, const QString& name,
                                                  const WorkbookLimits& limits) {
    if (data.size() > limits.maxFileBytes)
        throw WorkbookError(
            name, QStringLiteral("the file is larger than %1 bytes").arg(limits.maxFileBytes));
    if (!data.startsWith(QByteArrayView(CompoundFileSignature, 8)))
        throw WorkbookError(name, QStringLiteral("the file is not an Excel 97-2003 workbook "
                                                 "(.xls)"));
    return std::make_unique<XlsBook>(data, name, limits);
}

std::unique_ptr<WorkbookReader::Book> openXlsFile(const QString& path,
                                                  const WorkbookLimits& limits) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw WorkbookError(path,
                            QStringLiteral("the file cannot be opened (%1)").arg(f.errorString()));
    if (f.size() > limits.maxFileBytes)
        throw WorkbookError(
            path, QStringLiteral("the file is larger than %1 bytes").arg(limits.maxFileBytes));
    return openXlsData(f.readAll(), path, limits);
}
