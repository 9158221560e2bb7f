#pragma once

// Builds .xls files from workbook streams written record by record, for the workbook reader's
// tests and its fuzz target: what real writers never produce has to be made by hand.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

namespace xls {

inline QByteArray le16(unsigned value) {
    const char bytes[] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
    return QByteArray(bytes, 2);
}

inline QByteArray le32(std::uint32_t value) {
    return le16(value & 0xFFFF) + le16(value >> 16);
}

inline QByteArray record(unsigned type, const QByteArray& body) {
    return le16(type) + le16(unsigned(body.size())) + body;
}

// An OLE compound file of 512-byte sectors holding one stream: the stream's sectors, then the
// allocation table's, then the directory's. The stream is padded to 4096 bytes, below which it
// would belong in the mini stream, and cut at 6 MB, beyond which the table would need more
// sectors than the header lists.
inline QByteArray compoundFile(QByteArray stream,
                               const QString& name = QStringLiteral("Workbook")) {
    constexpr std::uint32_t End = 0xFFFFFFFE, Free = 0xFFFFFFFF, FatSector = 0xFFFFFFFD;
    stream.truncate(6 << 20);
    if (stream.size() < 4096) stream.append(QByteArray(4096 - stream.size(), '\0'));
    const std::uint32_t streamSize = std::uint32_t(stream.size());
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const std::uint32_t streamSectors = std::uint32_t(stream.size() / 512);
    std::uint32_t fatSectors = 1;
    while (fatSectors * 128 < streamSectors + fatSectors + 1)
        ++fatSectors;
    const std::uint32_t directory = streamSectors + fatSectors;

    QByteArray header = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(16, '\0') +
                        le16(0x3E) + le16(3) + le16(0xFFFE) + le16(9) + le16(6) +
                        QByteArray(10, '\0') + le32(fatSectors) + le32(directory) + le32(0) +
                        le32(4096) + le32(End) + le32(0) + le32(End) + le32(0);
    for (std::uint32_t i = 0; i < 109; ++i)
        header += le32(i < fatSectors ? streamSectors + i : Free);

    QByteArray fat;
    for (std::uint32_t i = 0; i < streamSectors; ++i)
        fat += le32(i + 1 < streamSectors ? i + 1 : End);
    for (std::uint32_t i = 0; i < fatSectors; ++i)
        fat += le32(FatSector);
    fat += le32(End); // the directory's one sector
    while (fat.size() < qsizetype(fatSectors) * 512)
        fat += le32(Free);

    const auto entry = [](const QString& entryName, int type, std::uint32_t child,
                          std::uint32_t start, std::uint32_t size) {
        QByteArray e;
        for (const QChar c : entryName)
            e += le16(c.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        const unsigned nameBytes = entryName.isEmpty() ? 0 : unsigned(entryName.size() + 1) * 2;
        return e + le16(nameBytes) + char(type) + char(1) + le32(Free) + le32(Free) + le32(child) +
               QByteArray(36, '\0') + le32(start) + le32(size) + le32(0);
    };
    QByteArray entries =
        entry(QStringLiteral("Root Entry"), 5, 1, End, 0) + entry(name, 2, Free, 0, streamSize);
    while (entries.size() < 512)
        entries += entry(QString(), 0, Free, Free, 0);
    return header + stream + fat + entries;
}

// A workbook of one sheet ("S") holding the given cell records; style 1 shows a date.
inline QByteArray book(const QByteArray& cells) {
    const auto bof = [](unsigned kind) {
        return record(0x0809, le16(0x0600) + le16(kind) + QByteArray(12, '\0'));
    };
    const QByteArray eof = record(0x000A, {});
    const auto format = [](unsigned number) {
        return record(0x00E0, le16(0) + le16(number) + QByteArray(16, '\0'));
    };
    const QByteArray xf = format(0) + format(14);
    const QByteArray sheet = bof(0x0010) + cells + eof;
    const auto head = [&](std::uint32_t firstSheet) {
        return bof(0x0005) + xf +
               record(0x0085, le32(firstSheet) + char(0) + char(0) + char(1) + char(0) + "S") + eof;
    };
    const QByteArray globals = head(std::uint32_t(head(0).size()));
    return compoundFile(globals + sheet);
}

// A text cell (LABEL) at a row and column counted from 1.
inline QByteArray label(int row, int col, const QString& text) {
    QByteArray chars;
    for (const QChar c : text)
        chars += le16(c.unicode());
    return record(0x0204, le16(unsigned(row - 1)) + le16(unsigned(col - 1)) + le16(0) +
                              le16(unsigned(text.size())) + char(1) + chars);
}

// A number cell (NUMBER) at a row and column counted from 1; with date set it is shown through
// style 1, a date format.
inline QByteArray number(int row, int col, double value, bool date = false) {
    QByteArray bits(8, '\0');
    std::memcpy(bits.data(), &value, 8);
    return record(0x0203,
                  le16(unsigned(row - 1)) + le16(unsigned(col - 1)) + le16(date ? 1 : 0) + bits);
}

// An error cell (BOOLERR) with its Excel error code: 0x07 #DIV/0!, 0x2A #N/A ...
inline QByteArray error(int row, int col, unsigned code) {
    return record(0x0205, le16(unsigned(row - 1)) + le16(unsigned(col - 1)) + le16(0) + char(code) +
                              char(1));
}

} // namespace xls
