/*
 * Carries out the print list's database steps over the caller's connection: counting prints and
 * repricing shipments in L111, and registering and reading gifts in A112. It also holds two
 * helpers that touch no database, the item sort keys and the refusal text. The writes that touch
 * several waybills commit only after every statement has run. Reprice writes a single row and
 * reports whether that row still qualified for the update.
 */
#include "waybill/PrintListRules.h"

#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/ShipmentPricing.h"

#include <QList>

#include <algorithm>

namespace PrintList {

QStringList ItemOrderKeys(const QStringList& numbers, const QStringList& itemLists) {
    struct Item {
        qsizetype row;
        QString text;
    };
    QList<Item> items;
    for (qsizetype r = 0; r < itemLists.size(); ++r)
        for (const QString& part : itemLists[r].split(QLatin1Char('$')))
            if (!part.isEmpty()) items.append(Item{r, part});
    // Equal texts keep their rows' order, as the list was built.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return QString::compare(a.text, b.text, Qt::CaseSensitive) < 0;
    });
    // One key per number. Items of rows past the end of numbers are dropped by the bound check
    // below.
    QStringList keys(numbers.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qsizetype row = items[i].row;
        // itemLists {"B$A", "A"} sorts to (0,A), (1,A), (0,B), giving row 0 "00001" and row 1
        // "00002". (0,B) is skipped because row 0 already has its key. Numbers count items rather
        // than rows, so keys can have gaps.
        if (row < keys.size() && keys[row].isEmpty())
            keys[row] = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
    }
    return keys;
}

QString ReceivedTickedText(int count) {
    return QStringLiteral("동일한 송장 번호로 이미 출고된 ") + QString::number(count) +
           QStringLiteral("건의 데이터가  있습니다.") + QChar(u'\r') +
           QStringLiteral(
               " 같은 송장번호로 출고할 경우 중복송장의 위험이 있습니다.                 ") +
           QChar(u'\r') +
           QStringLiteral(
               " 등록건을 제외한 데이터를 체크해  주세요.                                        ");
}

void CountPrinted(RemoteConnection& db, const QString& number, bool firstIssue) {
    // A first issue sets the count to 1 whatever it held before. A later print adds to the stored
    // count.
    db.execute(firstIssue
                   ? QStringLiteral("UPDATE L111 SET PIKPRN = 'Y', PIKCDE = 1 WHERE DUNCDE = ?")
                   : QStringLiteral("UPDATE L111 SET PIKPRN = 'Y', PIKCDE = PIKCDE + 1 "
                                    "WHERE DUNCDE = ?"),
               {number});
}

void CountPrintedTogether(RemoteConnection& db, const QStringList& numbers, bool firstIssue) {
    TransactionGuard guard(db);
    for (const QString& number : numbers)
        CountPrinted(db, number, firstIssue);
    // The commit comes only after every update; a raise before it skips the commit.
    guard.commit();
}

void RegisterGift(RemoteConnection& db, const QStringList& numbers, const Gift& gift) {
    TransactionGuard guard(db);
    for (const QString& number : numbers)
        db.execute(QStringLiteral("REPLACE INTO A112 (DUNCDE, TITLES, LOCITM, ENGITM, ITMURL, "
                                  "TONGFA, ITMAMT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {number, gift.title, gift.localName, gift.englishName, gift.url, gift.currency,
                    gift.amount.round(2).toSqlValue()});
    guard.commit();
}

QString GiftTitles(RemoteConnection& db, const QString& number) {
    const ExecResult r =
        db.execute(QStringLiteral("SELECT GROUP_CONCAT(TITLES ORDER BY TITLES SEPARATOR ',') "
                                  "FROM A112 WHERE DUNCDE = ?"),
                   {number});
    // No result set, or one without rows, gives "".
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return {};
    return r.resultSets.front().cell(0, 0);
}

Repriced Reprice(RemoteConnection& db, const PricedShipment& s) {
    Repriced out;
    ShipmentPricing::Quote real;
    // Only "04" and "05" are priced by weight. Any other service keeps a default-constructed
    // quote, and its fee and amounts are what gets written.
    if (s.service == QLatin1String("04") || s.service == QLatin1String("05"))
        real = ShipmentPricing::byWaybill(db, s.number, s.country, s.weight.round(3), s.service);
    out.fee = real.fee;
    // The discount rate goes on from the first lookup into the second.
    FeeRules::FeeDetails carried;
    // Only the discount rate is carried into the volume lookup; its other details start at their
    // defaults.
    carried.halrat = real.details.halrat;
    ShipmentPricing::Quote volume{.fee = {}, .details = carried};
    const std::optional<Decimal> volumeWeight =
        ShipmentPricing::shipmentVolumeWeight(s.width, s.height, s.length);
    // The volume price applies only when a volume weight exists and is above zero. Otherwise the
    // volume quote keeps the carried details, and HALRAT is written from those.
    out.volumePriced = volumeWeight && volumeWeight->signum() > 0;
    if (out.volumePriced) {
        out.volumeWeight = *volumeWeight;
        volume = ShipmentPricing::byWaybill(db, s.number, s.country, out.volumeWeight, s.service,
                                            carried);
    }
    out.volumeFee = volume.fee;
    QList<SqlValue> params{real.details.wonamt.toSqlValue(),   volume.details.wonamt.toSqlValue(),
                           real.details.chuamt.toSqlValue(),   volume.details.chuamt.toSqlValue(),
                           volume.details.halrat.toSqlValue(), out.fee.toSqlValue(),
                           out.volumeFee.toSqlValue()};
    // The optional WEIGH2 placeholder sits after DOOAMT and before DUNCDE, so its value must be
    // appended before the waybill number.
    if (out.volumePriced) params << out.volumeWeight.round(3).toSqlValue();
    params << s.number;
    const ExecResult written = db.execute(
        QStringLiteral("UPDATE L111 SET WONAMT = ?, WONAM2 = ?, CHUAMT = ?, CHUAM2 = ?, "
                       "HALRAT = ?, AIRAMT = ?, DOOAMT = ?%1 WHERE DUNCDE = ? AND GIPDAT = ''")
            .arg(out.volumePriced ? QStringLiteral(", WEIGH2 = ?") : QString()),
        params);
    // A row with a pickup date fails GIPDAT = '', so no row changes and written stays false.
    out.written = written.rowsAffected > 0;
    return out;
}

} // namespace PrintList
