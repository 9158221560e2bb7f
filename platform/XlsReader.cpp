// .xls workbooks: BIFF records in an OLE compound file, read through FreeXL.
//
// FreeXL neither tells which sheet was active when the file was saved nor guards itself: it
// allocates every sheet's declared cell grid, and the string table's declared size, when it
// opens the file, and trusts the lengths inside records. So a walk over the compound file comes
// first: it finds the active sheet (WINDOW1), refuses declared sizes beyond WorkbookLimits, and
// refuses records whose contents overrun them, before FreeXL sees the file.

#include "WorkbookFormats.h"

#include <freexl.h>

#include <QFile>

#include <cstring>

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

// The streams of an OLE compound file (MS-CFB), bounds-checked and loop-safe.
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
            // FreeXL converts the name into a buffer of the format's 64 bytes.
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

// The shared-string table (SST) at `at` and the CONTINUE records after it: every string's
// characters, formatting runs and extension must lie within them. Characters may go on in the
// next CONTINUE after a fresh option byte; runs and extension simply go on.
void checkStringTable(const char* data, qsizetype size, qsizetype at) {
    std::vector<std::pair<const char*, int>> segments;
    for (qsizetype r = at; r + 4 <= size;) {
        const std::uint16_t type = u16(data + r);
        const std::uint16_t length = u16(data + r + 2);
        if (r + 4 + length > size || (r != at && type != 0x003C)) break;
        segments.emplace_back(data + r + 4, int(length));
        r += 4 + length;
    }
    std::size_t segment = 0;
    int pos = 8; // after the two counts
    const auto damaged = [at] {
        return Damaged{QStringLiteral("the string table at byte %1 is damaged").arg(at)};
    };
    if (segments.front().second < 8) throw damaged();
    const std::uint32_t unique = u32(segments.front().first + 4);
    const auto take = [&](int bytes) -> const char* { // `bytes` within the current segment
        if (pos + bytes > segments[segment].second) throw damaged();
        const char* p = segments[segment].first + pos;
        pos += bytes;
        return p;
    };
    const auto skip = [&](std::int64_t bytes) { // bytes that may go on across segments
        while (bytes > 0) {
            if (pos == segments[segment].second) {
                if (++segment == segments.size()) throw damaged();
                pos = 0;
            }
            const int step = int(std::min<std::int64_t>(bytes, segments[segment].second - pos));
            pos += step;
            bytes -= step;
        }
    };
    for (std::uint32_t i = 0; i < unique; ++i) {
        if (pos == segments[segment].second) {
            if (++segment == segments.size()) throw damaged();
            pos = 0;
        }
        int count = u16(take(2));
        const std::uint8_t options = std::uint8_t(*take(1));
        const int runs = (options & 0x08) ? u16(take(2)) : 0;
        const std::int64_t extension = (options & 0x04) ? std::int64_t(u32(take(4))) : 0;
        bool wide = options & 1;
        while (count > 0) {
            if (pos == segments[segment].second) {
                if (++segment == segments.size()) throw damaged();
                pos = 0;
                wide = *take(1) & 1;
            }
            const int room = (segments[segment].second - pos) / (wide ? 2 : 1);
            if (room == 0) throw damaged();
            const int step = std::min(count, room);
            pos += step * (wide ? 2 : 1);
            count -= step;
        }
        skip(4 * std::int64_t(runs) + extension);
    }
}

// FreeXL trusts the lengths inside records: a string longer than its record makes it read past
// its buffers. So every record must fit the stream and BIFF8's largest size, and the strings
// FreeXL copies must fit their records.
void checkRecords(const char* data, qsizetype size) {
    const auto damaged = [](qsizetype at) {
        return Damaged{QStringLiteral("the workbook stream is damaged at byte %1").arg(at)};
    };
    // An XLUnicodeString (2-byte count) or ShortXLUnicodeString (1-byte count) at `offset`.
    const auto stringFits = [](const char* body, int length, int offset, int countBytes) {
        if (offset + countBytes > length) return false;
        const int count = countBytes == 1 ? std::uint8_t(body[offset]) : u16(body + offset);
        if (count == 0) return true;
        if (offset + countBytes + 1 > length) return false;
        const int unit = (body[offset + countBytes] & 1) ? 2 : 1;
        return offset + countBytes + 1 + count * unit <= length;
    };
    for (qsizetype at = 0; at + 4 <= size;) {
        const std::uint16_t type = u16(data + at);
        const std::uint16_t length = u16(data + at + 2);
        if (length > 8224 || at + 4 + length > size) throw damaged(at);
        const char* body = data + at + 4;
        bool fits = true;
        switch (type) {
        case 0x0031: // FONT
            fits = stringFits(body, length, 14, 1);
            break;
        case 0x0085: // BOUNDSHEET
            fits = stringFits(body, length, 6, 1);
            break;
        case 0x041E: // FORMAT
            fits = stringFits(body, length, 2, 2);
            break;
        case 0x0204: // LABEL
            fits = stringFits(body, length, 6, 2);
            break;
        case 0x00FC: // SST
            checkStringTable(data, size, at);
            break;
        default:
            break;
        }
        if (!fits) throw damaged(at);
        at += 4 + length;
    }
}

// What the workbook stream says before any cell is read.
struct Outline {
    QString activeSheetName; // empty when the file names none
    int activeTab = 0;
};

Outline readOutline(const QByteArray& file, const WorkbookLimits& limits) {
    const CompoundFile cfb(file);
    if (cfb.contains(QStringLiteral("EncryptedPackage")))
        throw Damaged{QStringLiteral("the workbook is protected by a password")};
    const bool biff8 = cfb.contains(QStringLiteral("Workbook"));
    const QByteArray stream =
        cfb.stream(biff8 ? QStringLiteral("Workbook") : QStringLiteral("Book"));
    const char* const data = stream.constData();
    const qsizetype size = stream.size();

    // Calls `visit(type, body, length)` for each record from `at` to the substream's EOF, or
    // until `visit` says stop or `maxRecords` were seen.
    const auto records = [&](qsizetype at, std::int64_t maxRecords, auto&& visit) {
        for (std::int64_t n = 0; at + 4 <= size && n < maxRecords; ++n) {
            const std::uint16_t type = u16(data + at);
            const std::uint16_t length = u16(data + at + 2);
            if (at + 4 + length > size)
                throw Damaged{QStringLiteral("the workbook stream is cut short")};
            if (type == 0x000A || !visit(type, data + at + 4, length)) return;
            at += 4 + length;
        }
    };

    if (size < 4 || u16(data) != 0x0809)
        throw Damaged{QStringLiteral("the workbook stream does not start with a BOF record")};
    if (biff8) checkRecords(data, size);
    struct BoundSheet {
        std::uint32_t offset;
        QString name;
    };
    std::vector<BoundSheet> sheets;
    Outline outline;
    bool windowSeen = false;
    records(0, size, [&](std::uint16_t type, const char* body, std::uint16_t length) {
        if (type == 0x002F) // FILEPASS
            throw Damaged{QStringLiteral("the workbook is protected by a password")};
        if (type == 0x003D && length >= 12 && !windowSeen) { // WINDOW1: the selected tab
            outline.activeTab = u16(body + 10);
            windowSeen = true;
        } else if (type == 0x0085 && length >= 8) { // BOUNDSHEET
            BoundSheet sheet{u32(body), {}};
            const int count = std::uint8_t(body[6]);
            if (biff8 && (body[7] & 1)) {
                for (int i = 0; i < count && 8 + 2 * i + 1 < length; ++i)
                    sheet.name += QChar(char16_t(u16(body + 8 + 2 * i)));
            } else {
                const int offset = biff8 ? 8 : 7;
                sheet.name = QString::fromLatin1(body + offset, std::min(count, length - offset));
            }
            sheets.push_back(sheet);
        } else if (type == 0x00FC && length >= 8) { // SST: FreeXL sizes its table by this
            const std::uint32_t unique = u32(body + 4);
            if (std::int64_t(unique) > limits.maxStrings || unique > std::uint32_t(size / 3))
                throw Damaged{QStringLiteral("the string table claims %1 entries").arg(unique)};
        }
        return true;
    });
    if (outline.activeTab < int(sheets.size()))
        outline.activeSheetName = sheets[std::size_t(outline.activeTab)].name;

    // Each sheet's DIMENSIONS record, which FreeXL allocates a cell grid for. It comes among a
    // sheet's first records (after at most 256 column records), so the walk is short; a budget
    // over all sheets keeps a file of many sheets pointing at one place from making it long.
    std::int64_t declared = 0;
    std::int64_t budget = 1'000'000;
    for (const BoundSheet& sheet : sheets) {
        if (qsizetype(sheet.offset) + 4 > size || u16(data + sheet.offset) != 0x0809)
            throw Damaged{QStringLiteral("the sheet \"%1\" is missing").arg(sheet.name)};
        if (budget <= 0) throw Damaged{QStringLiteral("the workbook stream is damaged")};
        records(qsizetype(sheet.offset) + 4 + u16(data + sheet.offset + 2),
                std::min<std::int64_t>(budget, 10000),
                [&](std::uint16_t type, const char* body, std::uint16_t length) {
                    --budget;
                    if (type != 0x0200) return true;
                    std::int64_t rows = 0, cols = 0;
                    if (biff8 && length >= 14) {
                        rows = u32(body + 4);
                        cols = u16(body + 10);
                    } else if (!biff8 && length >= 10) {
                        rows = u16(body + 2);
                        cols = u16(body + 6);
                    }
                    declared += rows * cols;
                    return false;
                });
        if (declared > limits.maxCells)
            throw Damaged{
                QStringLiteral("the sheets declare more than %1 cells").arg(limits.maxCells)};
    }
    return outline;
}

QString freeXlProblem(int code) {
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("out of memory");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("the file holds no Excel workbook");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("the workbook's text is in an unknown character set");
    default:
        return QStringLiteral("the file is damaged (FreeXL error %1)").arg(code);
    }
}

class XlsBook final : public WorkbookReader::Book {
public:
    XlsBook(const QString& path, const WorkbookLimits& limits) : m_limits(limits) {
        format = WorkbookReader::Format::Xls;
        file = path;
        Outline outline;
        {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                throw WorkbookError(
                    path, QStringLiteral("the file cannot be opened (%1)").arg(f.errorString()));
            if (f.size() > limits.maxFileBytes)
                throw WorkbookError(
                    path,
                    QStringLiteral("the file is larger than %1 bytes").arg(limits.maxFileBytes));
            try {
                outline = readOutline(f.readAll(), limits);
            } catch (const Damaged& d) {
                throw WorkbookError(path, d.what);
            }
        }

        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle.handle);
        if (rc != FREEXL_OK) throw WorkbookError(path, freeXlProblem(rc));
        unsigned info = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
            info == FREEXL_BIFF_OBFUSCATED)
            throw WorkbookError(path, QStringLiteral("the workbook is protected by a password"));
        if (freexl_get_info(m_handle, FREEXL_BIFF_DATEMODE, &info) == FREEXL_OK)
            dates1904 = info == FREEXL_BIFF_DATEMODE_1904;
        unsigned count = 0;
        freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count);
        for (unsigned i = 0; i < count && i <= 0xFFFF; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(m_handle, std::uint16_t(i), &name) != FREEXL_OK)
                throw WorkbookError(path, QStringLiteral("the sheet names cannot be read"));
            sheetNames.push_back(QString::fromUtf8(name));
            if (sheetNames.back() == outline.activeSheetName && activeSheet == 0)
                activeSheet = int(i);
        }
        if (sheetNames.empty())
            throw WorkbookError(path, QStringLiteral("the workbook has no sheets"));
    }

    Sheet readSheet(int index) override {
        const QString& name = sheetNames[std::size_t(index)];
        const auto fail = [&](int rc) {
            return WorkbookError(
                file,
                QStringLiteral("the sheet \"%1\" cannot be read: %2").arg(name, freeXlProblem(rc)));
        };
        int rc = freexl_select_active_worksheet(m_handle, std::uint16_t(index));
        if (rc != FREEXL_OK) throw fail(rc);
        unsigned rows = 0;
        unsigned short cols = 0;
        rc = freexl_worksheet_dimensions(m_handle, &rows, &cols);
        if (rc != FREEXL_OK) throw fail(rc);
        if (std::int64_t(rows) * cols > m_limits.maxCells || rows > unsigned(SheetBuilder::MaxRow))
            throw WorkbookError(file, QStringLiteral("the sheet \"%1\" is larger than %2 cells")
                                          .arg(name)
                                          .arg(m_limits.maxCells));
        SheetBuilder sheet(file, name, dates1904, m_limits.maxCells);
        for (unsigned r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                rc = freexl_get_cell_value(m_handle, r, c, &v);
                if (rc != FREEXL_OK) throw fail(rc);
                addCell(sheet, int(r) + 1, int(c) + 1, v);
            }
        }
        return sheet.finish();
    }

private:
    void addCell(SheetBuilder& sheet, int row, int col, const FreeXL_CellValue& v) const {
        switch (v.type) {
        case FREEXL_CELL_INT:
            sheet.addNumber(row, col, v.value.int_value, false);
            break;
        case FREEXL_CELL_DOUBLE:
            sheet.addNumber(row, col, v.value.double_value, false);
            break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            sheet.addText(row, col, QString::fromUtf8(v.value.text_value));
            break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: {
            // FreeXL hands dates over as text; they become day numbers like an .xlsx date.
            const QString text = QString::fromUtf8(v.value.text_value);
            if (const auto serial = parseDateTimeText(text, dates1904))
                sheet.addNumber(row, col, *serial, true);
            else
                sheet.addText(row, col, text);
            break;
        }
        default: // FREEXL_CELL_NULL: also formula and error cells
            break;
        }
    }

    // FreeXL wants its handle closed even when opening failed.
    struct Handle {
        const void* handle = nullptr;
        ~Handle() { freexl_close(handle); }
        operator const void*() const { return handle; }
    };

    WorkbookLimits m_limits;
    Handle m_handle;
};

} // namespace

std::unique_ptr<WorkbookReader::Book> openXlsFile(const QString& path,
                                                  const WorkbookLimits& limits) {
    return std::make_unique<XlsBook>(path, limits);
}
