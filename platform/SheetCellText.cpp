#include "platform/SheetCellText.h"

#include "platform/Decimal.h"
#include "platform/WorkbookReader.h"

#include <optional>

namespace {

QString plainNumber(double value) {
    // A sheet's number has fifteen significant digits; the third decimal is rounded from those,
    // halves away from zero as the spreadsheet shows them (1.2345 gives 1.235, though the binary
    // value lies just below). Both steps write the C locale's notation.
    const std::optional<Decimal> exact = Decimal::parse(QString::number(value, 'g', 15));
    QString text = exact ? exact->toString(3) : QString::number(value, 'f', 3);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    // A small negative rounds to "-0": the sheet shows it as 0.
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

} // namespace

QString plainCellText(const CellValue& cell) {
    switch (cell.type) {
    case CellValue::Type::Text:
        return cell.text;
    case CellValue::Type::Number:
        return plainNumber(cell.number);
    case CellValue::Type::Date:
        return cell.dateTime.date().toString(QStringLiteral("yyyy-MM-dd"));
    case CellValue::Type::Empty:
    case CellValue::Type::Boolean:
    case CellValue::Type::Error:
        break;
    }
    return {};
}
