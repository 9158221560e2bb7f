/*
 * Loads the number-stock blocks from two block tables joined to J115 and their code names, and
 * turns each row into a display Block. Compose pads a kind's prefix and serial to fixed widths,
 * and AsNumber reads the result as a number. MakeBlock formats the range, current and next-range
 * numbers, computes how many numbers are left and flags blocks running low with no next range.
 */
#include "waybill/NumberStock.h"

#include "platform/DataError.h"
#include "platform/Decimal.h"
#include "platform/DecimalFormat.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/OutdatedDatabase.h"

#include <limits>
#include <utility>

namespace {

struct Width {
    int serial;
    int prefix;
};

// Serial width and prefix width per kind; 0 leaves the part as it is.
Width widthOf(const QString& kind) {
    // Each kinds array has six slots, and shorter lists leave the rest null, which the k check
    // skips. A kind found in no row gets {0, 0}, so Compose joins its parts unpadded.
    static const struct {
        const char* kinds[6];
        Width width;
    } kWidths[] = {
        {{"SB", "RE", "64", "T1", "T2", "TT"}, {8, 0}},
        {{"04", "05", "66", "RM"}, {6, 0}},
        {{"ER", "SP"}, {7, 0}},
        {{"SR"}, {5, 0}},
        {{"RG"}, {7, 1}},
        {{"LA", "E1", "E2", "E4"}, {6, 2}},
        {{"TK"}, {10, 2}},
        {{"SL", "SA", "JP", "JR", "56", "59"}, {9, 0}},
    };
    for (const auto& entry : kWidths)
        for (const char* k : entry.kinds)
            if (k && kind == QLatin1String(k)) return entry.width;
    return {0, 0};
}

// Both statements read the same columns; only the block table and its join differ.
QString stockSql(const QString& blocks, const QString& extraJoin) {
    // %1 names the block table and %2 extends its join condition; only rows with USECHK = 'Y' are
    // read.
    return QStringLiteral(
               "SELECT B.CDENME AS TAKNME, C.CDENME AS TAKCD1NME, A.LITNUM, A.REMARK, E.FIXNUM, "
               "E.NXTNUM, E.FRMNUM, E.TOONUM, E.CURNUM, E.NXTFRM, E.NXTTOO, E.TAKCD1, A.TAKCDE "
               "FROM J115 A "
               "LEFT JOIN J104 C ON C.JOBCDE = 'C-010' AND C.CDEKEY = A.TAKCD1 "
               "LEFT JOIN %1 E ON E.TAKCDE = A.TAKCDE AND E.TAKCD1 = A.TAKCD1%2 "
               "LEFT JOIN J104 B ON B.JOBCDE = 'C-025' AND B.CDEKEY = E.TAKNUM "
               "WHERE E.USECHK = 'Y'")
        .arg(blocks, extraJoin);
}

} // namespace

namespace NumberStock {

QString Compose(const QString& prefix, const QString& kind, const QString& serial) {
    const Width w = widthOf(kind);
    // rightJustified pads but does not cut, so a longer part stays whole. Example: kind "LA" with
    // prefix "5" and serial "1234" gives "05" + "001234" = "05001234".
    const QString head = w.prefix > 0 ? prefix.rightJustified(w.prefix, QLatin1Char('0')) : prefix;
    const QString tail = w.serial > 0 ? serial.rightJustified(w.serial, QLatin1Char('0')) : serial;
    return head + tail;
}

std::optional<qint64> AsNumber(const QString& composed) {
    if (composed.isEmpty()) return std::nullopt;
    // Only plain digits pass, so signs, spaces and separators give no number; toLongLong then
    // fails only past the qint64 range.
    for (const QChar c : composed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 value = composed.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool Highlighted(std::optional<qint64> left, std::optional<qint64> nextFrom, qint64 limit) {
    // A block is flagged only when the count left is known and the next range's first number reads
    // as 0. Example: 60000 left flags with limit 80000 but not with limit 0.
    if (!left || !nextFrom || *nextFrom != 0) return false;
    return *left <= 50000 || *left <= limit;
}

QString Shown(qint64 number) {
    // Zero gives empty text, so a caller that must show a zero handles it itself, as JANNUM does.
    return number == 0 ? QString() : FormatDecimal(QStringLiteral("#,##0"), Decimal(number));
}

Block MakeBlock(const QString& kind, const QString& carrierName, const QString& transportName,
                const QString& remark, const QString& prefix, const QString& first,
                const QString& last, const QString& current, const QString& nextPrefix,
                const QString& nextFirst, const QString& nextLast, const QString& limit) {
    Block b;
    b.TAKCDE = kind;
    b.TAKNME = carrierName;
    b.TAKCD1 = transportName;
    b.REMARK = remark;
    // An unreadable limit becomes 0, which leaves only the fixed 50000 threshold.
    b.LITNUM = limit.trimmed().toLongLong();
    const auto show = [](const QString& composed) {
        const std::optional<qint64> n = AsNumber(composed);
        return n ? Shown(*n) : composed;
    };
    const QString from = Compose(prefix, kind, first);
    const QString to = Compose(prefix, kind, last);
    const QString cur = Compose(prefix, kind, current);
    const QString nextFrom = Compose(nextPrefix, kind, nextFirst);
    const QString nextTo = Compose(nextPrefix, kind, nextLast);
    b.FRMNUM = show(from);
    b.TOONUM = show(to);
    b.CURNUM = show(cur);
    b.NXTFRM = show(nextFrom);
    b.NXTTOO = show(nextTo);
    std::optional<qint64> left;
    const std::optional<qint64> toNumber = AsNumber(to);
    const std::optional<qint64> curNumber = AsNumber(cur);
    // The count left is known only when both the last and the current number read as numbers; e.g.
    // last 1000 and current 990 give 10.
    if (toNumber && curNumber) left = *toNumber - *curNumber;
    b.JANNUM = left ? (*left == 0 ? QStringLiteral("0") : Shown(*left)) : QString();
    b.highlighted = Highlighted(left, AsNumber(nextFrom), b.LITNUM);
    return b;
}

QList<Block> Load(RemoteConnection& db) {
    QList<Block> blocks;
    for (const auto& [table, extraJoin] :
         {std::pair{QStringLiteral("J110"), QString()},
          std::pair{QStringLiteral("J110_CJ"), QStringLiteral(" AND E.CJCODE = A.CJCODE")}}) {
        ExecResult r;
        try {
            r = db.execute(stockSql(table, extraJoin));
        } catch (const DataError& e) {
            // J110 gained the blocks' carrier TAKNUM after its first form.
            DatabaseUpgrade::throwIfLacking(db, e, table, {QStringLiteral("TAKNUM")});
            // When throwIfLacking returns, the original database error propagates unchanged.
            throw;
        }
        const ResultSet* rs = r.firstSet();
        // A statement that yields no result set adds no blocks for its table.
        if (!rs) continue;
        for (int i = 0; i < rs->rowCount; ++i) {
            const auto cell = [&](const char* name) { return rs->cellByName(i, name); };
            blocks << MakeBlock(cell("TAKCDE"), cell("TAKNME"), cell("TAKCD1NME"), cell("REMARK"),
                                cell("FIXNUM"), cell("FRMNUM"), cell("TOONUM"), cell("CURNUM"),
                                cell("NXTNUM"), cell("NXTFRM"), cell("NXTTOO"), cell("LITNUM"));
        }
    }
    return blocks;
}

} // namespace NumberStock
