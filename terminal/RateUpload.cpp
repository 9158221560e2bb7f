/*
 * Turns one workbook sheet into weight-keyed fee rows and writes them into a rate table. Each
 * table's Layout is built once from its country or zone code lists and tells read where the fee
 * columns are. read checks every row and returns either the rows or a single refusal. write takes
 * only rows that read accepted, whose values run WEIGHT first and then the layout's columns, the
 * same order as its statement's column list. run ties the two together and turns each failure into
 * the message shown to the user.
 */
#include "terminal/RateUpload.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/SheetCellText.h"
#include "platform/TransactionGuard.h"
#include "platform/WorkbookReader.h"
#include "shell/rules/RateColumns.h"
#include "shell/rules/TableColumns.h"

#include <QHash>

#include <optional>

namespace RateUpload {

namespace {

// Maps each code to its table column through RateColumns. count must not exceed the array's
// length, so each layout below passes the exact size of its array (20, 4, 6, 61).
QStringList yogmColumns(const char* const codes[], int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << RateColumns::columnOf(QString::fromLatin1(codes[i]));
    return out;
}

// The countries of the EMS and K-Packet uploads, in the tables' column order.
const char* const kEmsCountries[] = {"AU", "BR", "CA", "CN", "FR", "DE", "HK", "ID", "JP", "MY",
                                     "NZ", "PH", "RU", "SG", "ES", "TW", "TH", "GB", "US", "VN"};
const char* const kEmsZones[] = {"01", "02", "03", "04"};
const char* const kPremiumZones[] = {"01", "02", "03", "04", "41", "05"};
const char* const kSurchargeCountries[] = {
    "GR", "NG", "NL", "NO", "NZ", "TW", "DK", "DE", "RU", "LB", "LU", "MY", "MX", "MN", "US", "VA",
    "BD", "VN", "BE", "BT", "BR", "SA", "SM", "LK", "SE", "CH", "ES", "SI", "SG", "AE", "IE", "AZ",
    "ET", "GB", "OM", "AT", "UZ", "UA", "IL", "IT", "IN", "ID", "JP", "CN", "CZ", "CL", "KZ", "QA",
    "KH", "CA", "KE", "KW", "TZ", "TH", "TR", "PL", "FR", "FI", "PH", "HU", "HK"};

// The columns' limits: WEIGHT DECIMAL(9,3) and the fees DECIMAL(12,2). A value beyond them is
// refused with its cell instead of failing the whole write.
const Decimal kWeightLimit = Decimal(1000000);
// DECIMAL(12,2) leaves ten integer digits, so a fee must stay below 10^10. DECIMAL(9,3) leaves
// six, so a weight must stay below 10^6.
const Decimal kFeeLimit = Decimal(qint64(10000000000));

// Every refusal message ends with the same cancellation sentence appended here.
QString cancelled(const QString& text) {
    return text + QStringLiteral(" 업로드를 취소하였습니다.");
}

// The cell's value rounded to two decimals, halves away from zero; nothing when it is no number
// or beyond its column.
std::optional<Decimal> valueOf(const QString& text, const Decimal& limit) {
    const std::optional<Decimal> parsed = Decimal::parse(text);
    if (!parsed) return std::nullopt;
    const Decimal value = parsed->round(2);
    // The limit is tested after rounding. 999999.996 rounds to 1000000.00 and is refused as a
    // weight, while 999999.994 rounds to 999999.99 and passes.
    if (value.abs() >= limit) return std::nullopt;
    return value;
}

// Columns count from 1. A row of blank cells is empty, so it is neither stored nor counted as
// skipped.
bool rowIsEmpty(const Sheet& sheet, int row) {
    for (int c = 1; c <= sheet.cols(); ++c)
        if (!sheet.cell(row, c).isEmpty()) return false;
    return true;
}

} // namespace

// Each message is built once, on the first call, and returned by reference.
const QString& notWorkbookMessage() {
    static const QString text =
        QStringLiteral("엑셀 형식(XLSX, XLS) 로 저장된 파일이 아닙니다. 원본 파일을 열어서 "
                       "엑셀형식으로 저장해 주세요.");
    return text;
}

const QString& saveErrorMessage() {
    static const QString text = QStringLiteral("데이타 저장중 에러 발생.");
    return text;
}

const QString& doneMessage() {
    static const QString text = QStringLiteral("완료 되었습니다.");
    return text;
}

// R102 has the 20 EMS country columns and then the four zone columns, found by position, with
// commas left in place.
const Layout& r102Layout() {
    static const Layout layout{QStringLiteral("R102"),
                               yogmColumns(kEmsCountries, 20) + yogmColumns(kEmsZones, 4)};
    return layout;
}

const Layout& r103Layout() {
    // R103 is read by position, and its fees may carry thousands separators: "12,500" is read as
    // 12500.
    static const Layout layout{QStringLiteral("R103"), yogmColumns(kPremiumZones, 6), false, true};
    return layout;
}

const Layout& r104Layout() {
    static const Layout layout{QStringLiteral("R104"), yogmColumns(kEmsCountries, 20)};
    return layout;
}

const Layout& r106Layout() {
    // R106 finds its 61 country columns by their codes in row 1, so the order of the sheet's
    // columns does not matter.
    static const Layout layout{QStringLiteral("R106"), yogmColumns(kSurchargeCountries, 61), true};
    return layout;
}

QString readstrcell(const Sheet& sheet, int row, int col) {
    return plainCellText(sheet.cell(row, col));
}

// Any space, sign or comma fails the test, so "-1" and "1,000" are rejected. "1.2.3" passes here
// and is refused later, when it does not parse.
bool wf_chk_IsNumeric(const QString& text) {
    if (text.trimmed().isEmpty()) return false;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || c == u'.')) return false;
    return true;
}

Reading read(const Sheet& sheet, const Layout& layout) {
    Reading out;
    // The sheet column of each fee column.
    std::vector<int> at;
    // For each code, the first cell of row 1 exactly equal to it wins. The match is
    // case-sensitive, and every code not found goes into one refusal.
    if (layout.byHeader) {
        QStringList missing;
        for (const QString& column : layout.columns) {
            // The column's first two characters are the country code looked for in row 1.
            const QString code = column.left(2);
            int found = 0;
            for (int c = 1; c <= sheet.cols() && found == 0; ++c)
                if (readstrcell(sheet, 1, c) == code) found = c;
            if (found == 0) missing << code;
            at.push_back(found);
        }
        if (!missing.isEmpty()) {
            out.refusal = cancelled(QStringLiteral("엑셀 1행에 국가코드가 없습니다 : ") +
                                    missing.join(QStringLiteral(", ")) + u'.');
            return out;
        }
    } else {
        // Without headers, WEIGHT sits in sheet column 1 and fee i in column i + 2; R104's 20 fees
        // fill columns 2 to 21.
        for (int i = 0; i < layout.columns.size(); ++i)
            at.push_back(i + 2);
    }
    // A refused cell is named by the sheet's own title of its column where row 1 holds titles,
    // else by the table's column.
    const bool titled = layout.byHeader || !wf_chk_IsNumeric(readstrcell(sheet, 1, 1));
    const auto header = [&](int col, const QString& column) {
        const QString title = titled ? readstrcell(sheet, 1, col).trimmed() : QString();
        return title.isEmpty() ? column : title;
    };
    const auto badCell = [&](int row, int col, const QString& column) {
        return cancelled(QStringLiteral("엑셀 %1행 %2 값이 올바르지 않습니다.")
                             .arg(row)
                             .arg(header(col, column)));
    };
    QHash<QString, int> weightRow; // the rounded weight's first sheet row
    // Scanning starts at row 1. A title row fails the number test and is passed over like any text
    // row, so it adds one to skipped.
    for (int r = 1; r <= sheet.rows(); ++r) {
        const QString first = readstrcell(sheet, r, 1);
        if (!wf_chk_IsNumeric(first)) {
            if (!rowIsEmpty(sheet, r)) ++out.skipped;
            continue;
        }
        std::vector<Decimal> values;
        values.reserve(size_t(layout.columns.size()) + 1);
        const std::optional<Decimal> weight = valueOf(first, kWeightLimit);
        if (!weight) {
            out.refusal = badCell(r, 1, QStringLiteral("WEIGHT"));
            // On any refusal the rows gathered so far are dropped, so a refused Reading never
            // carries rows.
            out.rows.clear();
            return out;
        }
        // Two rows of one bracket would leave whichever came last: the sheet is refused.
        const QString key = weight->normalized().toString();
        if (const auto seen = weightRow.constFind(key); seen != weightRow.constEnd()) {
            out.refusal = cancelled(QStringLiteral("엑셀 %1행 중량 %2 이(가) 엑셀 %3행과 "
                                                   "중복됩니다.")
                                        .arg(r)
                                        .arg(first)
                                        .arg(*seen));
            out.rows.clear();
            return out;
        }
        weightRow.insert(key, r);
        values.push_back(*weight);
        // Fees are appended in layout order, which matches the column list that write builds.
        for (int i = 0; i < layout.columns.size(); ++i) {
            QString text = readstrcell(sheet, r, at[size_t(i)]);
            if (layout.commaInFees) text.remove(u',');
            const std::optional<Decimal> fee = valueOf(text, kFeeLimit);
            if (!fee) {
                out.refusal = badCell(r, at[size_t(i)], layout.columns[i]);
                out.rows.clear();
                return out;
            }
            values.push_back(*fee);
        }
        out.rows.push_back(std::move(values));
    }
    return out;
}

void write(RemoteConnection& db, const Layout& layout,
           const std::vector<std::vector<Decimal>>& rows, int rowsPerStatement) {
    // WEIGHT comes first in the column list and in every tuple. It is left out of the UPDATE list
    // because it is the key that matched.
    QStringList quoted{QStringLiteral("`WEIGHT`")};
    QStringList updates;
    for (const QString& column : layout.columns) {
        // Each upload column is resolved to the table's real column name before any statement is
        // built. An empty result is passed to TableColumns::refuseColumn.
        const QString real = RateColumns::realRateColumn(db, layout.table, column);
        if (real.isEmpty()) TableColumns::refuseColumn(layout.table, column);
        quoted << u'`' + real + u'`';
        updates << quoted.back() + QStringLiteral(" = VALUES(") + quoted.back() + u')';
    }
    const QString head = QStringLiteral("INSERT INTO `%1` (%2) VALUES ")
                             .arg(layout.table, quoted.join(QStringLiteral(", ")));
    const QString tail = QStringLiteral(" ON DUPLICATE KEY UPDATE ") + updates.join(u',');
    // There is one placeholder per column. R102 has WEIGHT plus 24 fees, so each tuple has 25
    // placeholders.
    const QString oneRow =
        u'(' + QStringLiteral("?, ").repeated(int(quoted.size()) - 1) + QStringLiteral("?)");
    // A count of zero or less becomes one row per statement. 600 rows at 250 give statements of
    // 250, 250 and 100 rows.
    const int step = std::max(1, rowsPerStatement);
    TransactionGuard guard(db);
    for (size_t from = 0; from < rows.size(); from += size_t(step)) {
        const size_t to = std::min(rows.size(), from + size_t(step));
        QStringList tuples;
        QList<SqlValue> params;
        params.reserve(qsizetype((to - from) * size_t(quoted.size())));
        for (size_t r = from; r < to; ++r) {
            tuples << oneRow;
            // Each row from read has exactly as many values as oneRow has placeholders.
            for (const Decimal& value : rows[r])
                params << value.toSqlValue();
        }
        db.execute(head + tuples.join(u',') + tail, params);
    }
    // Commit is reached only after every chunk has run. With no rows it commits without executing
    // any statement.
    guard.commit();
}

Outcome run(RemoteConnection& db, const QString& path, const Layout& layout) {
    // Held in an optional so that the sheet outlives the try block.
    std::optional<Sheet> sheet;
    try {
        // The reader tells .xlsx from .xls by the content, whatever the name says.
        sheet = WorkbookReader::open(path).readActiveSheet();
    } catch (const WorkbookError&) {
        return {notWorkbookMessage(), false};
    }
    const Reading reading = read(*sheet, layout);
    if (!reading.refusal.isEmpty()) return {reading.refusal, false};
    try {
        // Only DataError becomes the save message; any other exception leaves run.
        write(db, layout, reading.rows);
    } catch (const DataError&) {
        return {saveErrorMessage(), false};
    }
    // The success message adds the count of stored rows and of skipped rows.
    return {doneMessage() + QStringLiteral(" (저장 %1행, 건너뛴 행 %2행)")
                                .arg(reading.rows.size())
                                .arg(reading.skipped),
            true};
}

} // namespace RateUpload
