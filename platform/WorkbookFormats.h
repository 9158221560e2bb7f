#pragma once

// What the .xlsx and .xls readers share; not for use outside the workbook reader and its tests.

#include "platform/WorkbookReader.h"

#include <QStringView>

#include <optional>
#include <string_view>

class WorkbookReader::Book {
public:
    virtual ~Book() = default;
    virtual Sheet readSheet(int index) = 0;

    Format format = Format::Xlsx;
    QString file;
    std::vector<QString> sheetNames;
    int activeSheet = 0;
    bool dates1904 = false;
};

std::unique_ptr<WorkbookReader::Book> openXlsxFile(const QString& path,
                                                   const WorkbookLimits& limits);
std::unique_ptr<WorkbookReader::Book> openXlsxData(const QByteArray& data, const QString& name,
                                                   const WorkbookLimits& limits);
std::unique_ptr<WorkbookReader::Book> openXlsFile(const QString& path,
                                                  const WorkbookLimits& limits);
// The first bytes of an OLE compound file, which an .xls workbook is.
inline constexpr char CompoundFileSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
std::unique_ptr<WorkbookReader::Book> openXlsData(const QByteArray& data, const QString& name,
                                                  const WorkbookLimits& limits);

// Collects a sheet's cells in any order; a later cell at the same address replaces the earlier.
class SheetBuilder {
public:
    static constexpr int MaxRow = 1048576; // the largest sheet the file formats allow
    static constexpr int MaxCol = 16384;

    SheetBuilder(const QString& file, const QString& sheetName, bool dates1904,
                 std::int64_t maxCells,
                 std::shared_ptr<const std::vector<QString>> sharedTexts = {});

    void addNumber(int row, int col, double value, bool isDate);
    void addBoolean(int row, int col, bool value);
    void addText(int row, int col, const QString& text);
    void addSharedText(int row, int col, std::uint32_t index);
    void addError(int row, int col, const QString& code);

    Sheet finish();

private:
    Sheet::Cell& add(int row, int col, Sheet::Kind kind);

    QString m_file;
    Sheet m_sheet;
    std::int64_t m_maxCells;
    bool m_ordered = true;
};

// Day numbers (serials) as spreadsheets store dates: in the 1900 system day 1 is 1900-01-01 and
// day 61 is 1900-03-01 (day 60 is the 29 February 1900 that never was; it reads as the 28th);
// in the 1904 system day 0 is 1904-01-01. The fraction is the time of day. Nothing outside the
// years up to 9999 or below day 0.
std::optional<QDateTime> serialToDateTime(double serial, bool dates1904);
double dateTimeToSerial(const QDateTime& dateTime, bool dates1904);
// The day number of an ISO 8601 text: "2024-03-15", "2024-03-15T14:30:00.5" (or a blank for the
// T), or a time alone, which falls on day 0. A zone designator is dropped: the sheet shows the
// wall clock.
std::optional<double> parseDateTimeText(QStringView text, bool dates1904);

// Whether a number format shows a date or time: the built-in formats 14-22 and 45-47, the East
// Asian built-in date formats 27-36 and 50-58, and any format code that has y, m, d, h or s
// outside quoted text, brackets ([Red], [$-412]) and escaped characters.
bool isBuiltInDateFormat(int id);
bool isDateFormatCode(QStringView code);

// Text as the .xlsx parts store it: _xHHHH_ stands for the character HHHH (control characters).
QString decodeEscapedText(std::string_view utf8);
