// The order-sheet cell text as the layouts and the order load read it, for every kind of cell,
// in the C locale and in one whose decimal separator is a comma.

#include "intake/OrderSheetCell.h"
#include "platform/WorkbookReader.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

CellValue cell(CellValue::Type type, double number = 0, const QString& text = {}) {
    CellValue v;
    v.type = type;
    v.number = number;
    v.text = text;
    return v;
}

CellValue date(QDate day, QTime time = QTime(0, 0)) {
    CellValue v = cell(CellValue::Type::Date, double(QDate(1899, 12, 30).daysTo(day)));
    v.dateTime = QDateTime(day, time, QTimeZone::utc());
    return v;
}

struct Case {
    const char* what;
    CellValue cell;
    const char* text;
};

const Case kCases[] = {
    {"empty", cell(CellValue::Type::Empty), ""},
    {"error", cell(CellValue::Type::Error, 0, QStringLiteral("#DIV/0!")), ""},
    {"true", cell(CellValue::Type::Boolean, 1), ""},
    {"false", cell(CellValue::Type::Boolean, 0), ""},
    {"text kept with its blanks", cell(CellValue::Type::Text, 0, QStringLiteral(" \"수화인\" ")),
     " \"수화인\" "},
    {"text that looks like a number", cell(CellValue::Type::Text, 0, QStringLiteral("1,5")), "1,5"},
    {"whole number", cell(CellValue::Type::Number, 1234567), "1234567"},
    {"no grouping, three decimals", cell(CellValue::Type::Number, 12345.678), "12345.678"},
    {"rounded to three", cell(CellValue::Type::Number, 3.14159), "3.142"},
    {"half away from zero", cell(CellValue::Type::Number, 1.2345), "1.235"},
    {"negative half", cell(CellValue::Type::Number, -2.0005), "-2.001"},
    {"trailing zeros dropped", cell(CellValue::Type::Number, 2.5), "2.5"},
    {"rounds up to a whole", cell(CellValue::Type::Number, 9.9999), "10"},
    {"tiny negative is zero", cell(CellValue::Type::Number, -0.0001), "0"},
    {"zero", cell(CellValue::Type::Number, 0), "0"},
    {"long digit string", cell(CellValue::Type::Number, 8801012345678.0), "8801012345678"},
    {"date", date(QDate(2026, 3, 7)), "2026-03-07"},
    {"date and time: the time goes", date(QDate(2026, 12, 31), QTime(23, 59, 59)), "2026-12-31"},
};

void expectAll() {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(orderSheetCellText(c.cell).toStdString(), std::string(c.text));
    }
}

TEST(OrderSheetCell, ReadsEveryKindOfCell) {
    expectAll();
}

// A German desktop writes 1,5 for one and a half; the sheet's numbers must still read "1.5".
TEST(OrderSheetCell, KeepsThePointUnderAGermanLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where installed; the Qt default counts anyway
    expectAll();
    std::setlocale(LC_NUMERIC, cBefore.c_str());
    QLocale::setDefault(before);
}

} // namespace
