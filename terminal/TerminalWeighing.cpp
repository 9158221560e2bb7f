/*
 * Weighs one parcel at the terminal without widgets. A scan finds the shipment by its waybill,
 * local or order number and loads it together with its receipt state. checkService and the
 * local-number checks then screen it, and quote prices the weight through ShipmentPricing.
 * registerFirst and registerAgain both end in save. save draws a postal local number before any
 * write and then updates L111: by itself for a repeat, or for a receipt in one transaction
 * together with the Picked Up event. m_db carries the reads and writes, while m_lock is passed
 * only to the number draws. m_user decides the customer scope of every scan lookup and whether a
 * first registration marks the parcel received.
 */
#include "terminal/TerminalWeighing.h"

#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/CustomerRules.h"
#include "shell/rules/NumberRules.h"
#include "shell/rules/RouteNumbers.h"
#include "shell/rules/ShipmentPricing.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/TrackingEvents.h"

#include <utility>

// These are the refusal texts the screen shows as they stand. kNoReceipt also serves the empty
// scan, with a blank in front.
const QString TerminalWeighing::kNoReceipt =
    QStringLiteral("해당 운송장 번호에 대한 접수 내역이 없으므로 다음 작업을 진행할 수 없습니다.");
const QString TerminalWeighing::kMisscan = QStringLiteral("운송장 오스캔 오류 입니다..");
const QString TerminalWeighing::kNoService = QStringLiteral(" 서비스 구분을 등록해 주세요.. ");
const QString TerminalWeighing::kServiceStopped =
    QStringLiteral(" 해당 국가에 대한 서비스는 발송중지 상태입니다.. ");
const QString TerminalWeighing::kSharedLocalNumber =
    QStringLiteral(" 중복된 현지 송장번호가 존재 합니다.. ");
const QString TerminalWeighing::kScanFirst =
    QStringLiteral("송장번호 입력후 엔터를 등록해 주세요. ");
const QString TerminalWeighing::kSaveFailed = QStringLiteral("등록중 에러가 발생했습니다..");
const QString TerminalWeighing::kNumberFailed =
    QStringLiteral(" 현지송장 체번중 오류가 발생하였습니다. 전산 담당자에게 문의 주세요. ");
const QString TerminalWeighing::kBalanceExceeded =
    QStringLiteral("잔액이 초과 되었습니다. 수금을 등록해 주세요. ");
const QString TerminalWeighing::kNoShipment = QStringLiteral("해당 자료가 존재하지 않습니다.");
const QString TerminalWeighing::kNoItemText =
    QStringLiteral("해당 송장의 상품명 또는 HS코드가 없습니다.");

namespace {

// What the save reads of a shipment A: its customer and receipt, the customer's prepaid mark,
// the time of its first "Picked Up" event and the server's clock.
const QString kStateColumns = QStringLiteral(
    "A.CUSCDE, A.GIPDAT, P.JPSANG, (SELECT E.JNGTIM FROM L117 E WHERE E.DUNCDE = A.DUNCDE AND "
    "E.JNGNUM = '11' ORDER BY E.DUNSLN LIMIT 1), DATE_FORMAT(NOW(), '%Y%m%d%H%i')");
// A LEFT JOIN, so a shipment whose customer has no L003 row is still found. Its prepaid mark is
// then not "Y", and registerFirst skips the balance check.
const QString kStateJoin = QStringLiteral(" LEFT JOIN L003 P ON P.CUSCDE = A.CUSCDE");

// The columns the scan loads, with the country's and the service's names, and then the save's.
const QString kScanSelect =
    QStringLiteral("SELECT A.DUNCDE, A.CUSCDE, A.GIPDAT, A.GUKGAA, B.GUKNME, A.CHNCDE, A.SERGBN, "
                   "C.CDENME AS SERNME, A.WEIGH2, A.DOOAMT, A.SGAROO, A.SSEROO, A.HEIGHT, ") +
    kStateColumns +
    QStringLiteral(" FROM L111 A LEFT JOIN R001 B ON B.GUKGAA = A.GUKGAA "
                   "LEFT JOIN J104 C ON C.JOBCDE = 'W-001' AND C.CDEKEY = A.SERGBN") +
    kStateJoin + QStringLiteral(" WHERE ");
// kScanSelect's own columns run from DUNCDE at 0 to HEIGHT at 12, so the state columns start at
// 13. Adding a column before them means raising this value and shifting parcelOf's indices.
constexpr int kScanStateColumn = 13;

// Appended after a carriage return to a failed US character check, as the rule the text has to
// follow.
const QString kUsRule =
    QStringLiteral("영문,숫자 특수문자  참고 : ,./-_()#~:;&<>@ 제외한 문자 불허용");

// The services whose local number is a postal one, drawn at the terminal.
bool isPostalService(const QString& service) {
    // The same three codes are the suffixes of the R001_BA columns SERG04 to SERG06 that
    // checkService reads.
    return service == QLatin1String("04") || service == QLatin1String("05") ||
           service == QLatin1String("06");
}

Decimal decimalCell(const ResultSet& rs, int row, int col) {
    // An empty or unparsable cell reads as zero, so a missing size or fee never stops the scan.
    return Decimal::parse(rs.cell(row, col)).value_or(Decimal());
}

// Reads row 0 only, with indices following kScanSelect's order. DOOAMT lands in volumeFee, and
// SGAROO and SSEROO in width and length, the same pairing wf_SaveCharges writes back.
ScannedParcel parcelOf(const ResultSet& rs) {
    ScannedParcel p;
    p.duncde = rs.cell(0, 0);
    p.customer = rs.cell(0, 1);
    p.receiptDate = rs.cell(0, 2);
    p.country = rs.cell(0, 3);
    p.countryName = rs.cell(0, 4);
    p.localNumber = rs.cell(0, 5);
    p.service = rs.cell(0, 6);
    p.serviceName = rs.cell(0, 7);
    p.weight2 = decimalCell(rs, 0, 8);
    p.volumeFee = decimalCell(rs, 0, 9);
    p.width = decimalCell(rs, 0, 10);
    p.length = decimalCell(rs, 0, 11);
    p.height = decimalCell(rs, 0, 12);
    return p;
}

// The state's columns of the first row, from column first on.
ReceiptState stateOf(const ResultSet& rs, int first) {
    ReceiptState state;
    // found is set whenever a row is passed in. readState returns a default-built ReceiptState
    // instead when there is no row.
    state.found = true;
    state.customer = rs.cell(0, first);
    state.receiptDate = rs.cell(0, first + 1);
    state.prepaid = rs.cell(0, first + 2);
    state.pickedUpTime = rs.cell(0, first + 3);
    // The server's clock as YYYYMMDDHHMM, produced by DATE_FORMAT with '%Y%m%d%H%i', so the value
    // does not depend on the terminal's clock.
    state.serverNow = rs.cell(0, first + 4);
    return state;
}

WeighingRefusal refusal(const QString& message, WeighingField focus) {
    // Every refusal built here carries false as its third member. Only scan's empty-number refusal
    // passes true.
    return WeighingRefusal{message, focus, false};
}

} // namespace

QString ReceiptState::registrationMoment() const {
    // Builds "yyyy-MM-dd hh:mm" from a receipt date "yyyyMMdd" and the first four characters
    // "hhmm" of the picked-up time. Shorter inputs give a shorter text without error, because left
    // and mid stop at the end.
    const QString d = receiptDate.trimmed();
    const QString t = pickedUpTime.left(4);
    return d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2) + u' ' + t.left(2) + u':' +
           t.mid(2, 2);
}

// Both connections are held by reference, so they must outlive this object. The user is moved in.
TerminalWeighing::TerminalWeighing(RemoteConnection& db, RemoteConnection& lock, WeighingUser user)
    : m_db(db), m_lock(lock), m_user(std::move(user)) {}

// ---- scan ------------------------------------------------------------------------------------

QString TerminalWeighing::normalizedScan(const QString& text) {
    // Upper case is applied after NormalizeScanCode, so two scans that differ only in case
    // normalize alike.
    return NormalizeScanCode(text).toUpper();
}

// Tries the waybill number first. Only when that finds nothing does it try the local number (when
// byLocalNumber is set) or else the order number.
ScanResult TerminalWeighing::scan(const QString& text, bool byLocalNumber) {
    ScanResult result;
    const QString number = text.trimmed();
    if (number.isEmpty()) {
        result.refusal = WeighingRefusal{u' ' + kNoReceipt, WeighingField::Number, true};
        return result;
    }
    // Waybill and order numbers shorter than 5 characters count as a misscan. A local-number
    // search skips this length check.
    if (!byLocalNumber && number.size() < 5) {
        result.refusal = refusal(kMisscan, WeighingField::Number);
        return result;
    }
    // A customer user's every lookup stays within its own shipments.
    QString scope;
    QList<SqlValue> scopeParams;
    // The scope clause follows the condition and its parameter follows the key, so the
    // placeholders stay in the order key, then customer.
    if (m_user.isCustomer()) {
        scope = QStringLiteral(" AND A.CUSCDE = ?");
        scopeParams << m_user.customer;
    }
    auto lookUp = [&](const QString& condition, const SqlValue& key, const QString& tail) {
        // kScanSelect ends with WHERE, so the condition comes straight after it, then the scope,
        // and the ORDER BY or LIMIT tail last.
        return m_db.execute(kScanSelect + condition + scope + tail,
                            QList<SqlValue>{key} + scopeParams);
    };
    // LIMIT 1 takes the first row if several waybills should match.
    ExecResult r = lookUp(QStringLiteral("A.DUNCDE = ?"), number, QStringLiteral(" LIMIT 1"));
    const ResultSet* rs = r.firstSet();
    if (!rs || rs->rowCount == 0) {
        if (byLocalNumber) {
            // A 30-character scan is cut to its 22 characters from position 8, for example 8
            // leading characters followed by a 22-character number. Any other length is searched
            // whole.
            const QString local = number.size() == 30 ? number.mid(8, 22) : number;
            // The newest shipment of the number; the waybill number settles a tie.
            r = lookUp(QStringLiteral("A.CHNCDE = ?"), local,
                       QStringLiteral(" ORDER BY A.ADDDAT DESC, A.DUNCDE DESC LIMIT 1"));
        } else {
            // Two rows are enough to tell that the order number names several shipments.
            r = lookUp(QStringLiteral("A.ORDCDE = ?"), number, QStringLiteral(" LIMIT 2"));
        }
        rs = r.firstSet();
        if (rs && rs->rowCount > 1) {
            // Picking one of them would weigh and charge a parcel the operator does not hold.
            result.refusal = refusal(kMisscan, WeighingField::Number);
            return result;
        }
    }
    // Reached when both the first lookup and the fallback found nothing, or when the fallback
    // returned no result set.
    if (!rs || rs->rowCount == 0) {
        result.refusal = refusal(kNoReceipt, WeighingField::Number);
        return result;
    }
    result.parcel = parcelOf(*rs);
    result.state = stateOf(*rs, kScanStateColumn);
    return result;
}

std::optional<WeighingRefusal> TerminalWeighing::checkService(const QString& service,
                                                              const QString& country) {
    // A blank service puts the focus on the Service field, while a stopped country puts it on
    // Number.
    if (service.trimmed().isEmpty()) return refusal(kNoService, WeighingField::Service);
    // Only services 04 to 06 are checked against R001_BA. Any other non-blank service passes
    // without a query.
    if (!isPostalService(service)) return std::nullopt;
    // The column is one of three fixed names, chosen by the service checked just above.
    const QString column = QStringLiteral("SERG") + service;
    const ExecResult r = m_db.execute(
        QStringLiteral("SELECT UPPER(%1) FROM R001_BA WHERE GUKGAA = ?").arg(column), {country});
    const ResultSet* rs = r.firstSet();
    // A country without an R001_BA row counts as stopped, just like a column value of X. The
    // comparison follows UPPER, so a lower-case x stops it too.
    if (!rs || rs->rowCount == 0 || rs->cell(0, 0) == QLatin1String("X"))
        return refusal(kServiceStopped, WeighingField::Number);
    return std::nullopt;
}

bool TerminalWeighing::localNumberShared(const QString& localNumber, const QString& duncde) {
    if (localNumber.trimmed().isEmpty()) return false;
    // UPPER on both sides excludes the waybill itself whatever its case. LIMIT 1 is enough because
    // one other holder already means the number is shared.
    const ExecResult r = m_db.execute(
        QStringLiteral("SELECT DUNCDE FROM L111 WHERE CHNCDE = ? AND UPPER(DUNCDE) <> UPPER(?) "
                       "LIMIT 1"),
        {localNumber, duncde});
    const ResultSet* rs = r.firstSet();
    return rs && rs->rowCount > 0;
}

// ---- weights and fees ------------------------------------------------------------------------

std::optional<Decimal> TerminalWeighing::readNumber(const QString& text) {
    // Thousands separators are dropped, so "1,234.5" reads 1234.5. A blank, a lone "-" or a lone
    // "." read as zero rather than as no number, and other unparsable text gives nullopt.
    QString plain = text.trimmed();
    plain.remove(u',');
    if (plain.isEmpty() || plain == QLatin1String("-") || plain == QLatin1String("."))
        return Decimal();
    return Decimal::parse(plain);
}

Decimal TerminalWeighing::cutWeight(const Decimal& weight) {
    // truncate cuts and never rounds up: 1.2349 becomes 1.234.
    return weight.truncate(3);
}

Decimal TerminalWeighing::volumeWeight(const Decimal& width, const Decimal& length,
                                       const Decimal& height) {
    // The volume is divided by 6000 to 3 decimals. For example, 30 x 40 x 50 = 60000 gives 10.000,
    // which the raise below turns into 10.001.
    const Decimal volume = (width * height * length).divide(Decimal(6000), 3);
    // The volume weight is always raised by a unit of its third decimal, also when nothing
    // was cut: the tariff agreed with the customers counts it so.
    return volume.truncate(3) + Decimal::fromScaled(1, 3);
}

FeeQuote TerminalWeighing::quote(const QString& customer, const QString& country,
                                 const Decimal& weight, const QString& service) {
    FeeQuote q;
    ShipmentPricing::Quote priced;
    // A DataError from the price lookup becomes a refusal with lookupFailed set and every amount
    // zero. Any other exception passes to the caller.
    try {
        priced = ShipmentPricing::byCustomer(m_db, customer, country, weight, service);
    } catch (const DataError&) {
        q = FeeQuote{};
        q.lookupFailed = true;
        q.refusal = refusal(QStringLiteral("요금 데이터 등록 중에 에러가 발생하였습니다."),
                            WeighingField::Weight);
        return q;
    }
    q.fee = priced.fee;
    q.wonamt = priced.details.wonamt;
    q.chuamt = priced.details.chuamt;
    q.halrat = priced.details.halrat;
    // A zero fee is refused with the pricing's own message, but the other amounts are still
    // returned. Both a failed lookup and a zero fee put the focus on Weight.
    if (q.fee.isZero()) q.refusal = refusal(priced.details.errmsg, WeighingField::Weight);
    return q;
}

// ---- local numbers ---------------------------------------------------------------------------

bool TerminalWeighing::wf_IsLocalNumberValid(const QString& service, const QString& number) {
    // Services 01 and 04 to 06 have a number format. Every other service never has a valid number,
    // so needsNumber comes out true for it, yet save neither screens nor draws for it.
    if (isPostalService(service)) return wf_IsPostalNumberValid(number, service);
    if (service == QLatin1String("01"))
        return number.size() == 12 && number.startsWith(QLatin1Char('3'));
    return false;
}

bool TerminalWeighing::wf_IsPostalNumberValid(const QString& number, const QString& service) {
    // The number needs 13 characters and a service-specific head. For example, "EG" followed by 11
    // characters is valid for 04 only, and "UP" only for 05.
    if (number.size() != 13) return false;
    const QString head = number.left(2);
    if (service == QLatin1String("04"))
        return head == QLatin1String("EG") || head == QLatin1String("EX") ||
               head == QLatin1String("ED") || head == QLatin1String("MG");
    if (service == QLatin1String("05")) return head == QLatin1String("UP");
    if (service == QLatin1String("06"))
        return head == QLatin1String("LP") || head == QLatin1String("LI") ||
               head == QLatin1String("LK");
    return false;
}

bool TerminalWeighing::ems_SpecialChr_chk(const QString& text) {
    // Only ASCII letters, digits and these signs are allowed, blank included. Letters are tested
    // by code unit, so accented or Hangul letters fail, while an empty text passes.
    static const QString signs = QStringLiteral("(,./-_)#~:;&<>@ ");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool latin = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        const bool digit = u >= u'0' && u <= u'9';
        if (!latin && !digit && !signs.contains(c)) return false;
    }
    return true;
}

std::optional<QString> TerminalWeighing::localNumberObstacle(const QString& duncde,
                                                             const QString& service,
                                                             const QString& country) {
    // Only postal services are screened. Every declared item line needs a name and an HS code, and
    // for US the receiver's name, the address and the first line's declared name must also pass
    // ems_SpecialChr_chk.
    if (!isPostalService(service)) return std::nullopt;
    const ExecResult items = m_db.execute(
        QStringLiteral("SELECT ITMLST, HSCODE, ITMSIN FROM L109 WHERE DUNCDE = ? ORDER BY ADMSLN"),
        {duncde});
    const ResultSet* rs = items.firstSet();
    // With no item lines the item check passes. The US check then tests an empty item name, which
    // passes too.
    const int lines = rs ? rs->rowCount : 0;
    for (int i = 0; i < lines; ++i) {
        if (rs->cell(i, 0).trimmed().isEmpty() || rs->cell(i, 1).trimmed().isEmpty())
            return kNoItemText;
    }
    // The character check applies only to the country code "US", compared exactly.
    if (country != QLatin1String("US")) return std::nullopt;
    const ExecResult receiver =
        m_db.execute(QStringLiteral("SELECT MEMNME, OWNADD FROM L111 WHERE DUNCDE = ?"), {duncde});
    const ResultSet* who = receiver.firstSet();
    // A missing waybill row gives an empty name and address, and both pass.
    const QString name = who && who->rowCount > 0 ? who->cell(0, 0) : QString();
    const QString address = who && who->rowCount > 0 ? who->cell(0, 1) : QString();
    // Only the first item line's ITMSIN is checked, in ADMSLN order.
    const QString itemName = lines > 0 ? rs->cell(0, 2) : QString();
    const struct {
        const QString& text;
        const char* message;
    } checks[] = {
        {name, "수취인명 db에 허용되지 않는 문자가 있습니다. "},
        {address, "수취인주소 db에 허용되지 않는 문자가 있습니다. "},
        {itemName, "신고용상품명  db에 허용되지 않는 문자가 있습니다. "},
    };
    for (const auto& check : checks) {
        if (!ems_SpecialChr_chk(check.text))
            return QString::fromUtf8(check.message) + u'\r' + kUsRule;
    }
    return std::nullopt;
}

bool TerminalWeighing::drawsLocalNumber(const QString& service) {
    return isPostalService(service);
}

QString TerminalWeighing::drawLocalNumber(const QString& service, const QString& country) {
    // 06 draws through RouteNumbers with both connections. 04 and 05 reserve one number with "3"
    // on the lock connection only, and any other service gets an empty string.
    if (service == QLatin1String("06"))
        return RouteNumbers::kPacketNumber(m_db, m_lock, service, country);
    // A postal service names its own number series.
    if (isPostalService(service))
        return NumberRules::reserveNumber(m_lock, service, QStringLiteral("3"), 1);
    return {};
}

// ---- save ------------------------------------------------------------------------------------

ReceiptState TerminalWeighing::readState(const QString& duncde) {
    // Uses the same state columns and L003 join as the scan, but without the customer scope.
    const ExecResult r =
        m_db.execute(QStringLiteral("SELECT ") + kStateColumns + QStringLiteral(" FROM L111 A") +
                         kStateJoin + QStringLiteral(" WHERE A.DUNCDE = ?"),
                     {duncde});
    const ResultSet* rs = r.firstSet();
    if (!rs || rs->rowCount == 0) return ReceiptState{};
    return stateOf(*rs, 0);
}

SaveResult TerminalWeighing::registerFirst(WeighedParcel parcel, const ReceiptState& state,
                                           const QString& balanceDay,
                                           const SqlFragment* readAfter) {
    // marksReceived decides the receipt path: the balance check, the receipt columns and the
    // Picked Up event inside one transaction.
    const bool receipt = m_user.marksReceived();
    // The balance is checked before anything is written, so a refused parcel leaves no charges.
    if (receipt && state.prepaid == QLatin1String("Y")) {
        // The charge is the larger of fee and volumeFee. When the two are equal, the volume fee is
        // taken and the focus goes to VolumeWeight.
        const Decimal charge = parcel.fee > parcel.volumeFee ? parcel.fee : parcel.volumeFee;
        const std::optional<qint64> balance =
            CustomerRules::balanceIfKnown(m_db, state.customer, balanceDay);
        // A balance that cannot be known refuses the save as a failure, not as an exceeded
        // balance.
        if (!balance) return SaveResult{false, refusal(kSaveFailed, WeighingField::Weight), {}};
        // Reaching exactly zero passes: a balance of 5000 with a charge of 5000 is allowed, while
        // 5000.01 is refused.
        if (Decimal(*balance) - charge < Decimal()) {
            const WeighingField focus =
                parcel.fee > parcel.volumeFee ? WeighingField::Weight : WeighingField::VolumeWeight;
            return SaveResult{false, refusal(kBalanceExceeded, focus), {}};
        }
    }
    // A first registration asks for a new number whenever the current one fails the format check.
    const bool needsNumber = !wf_IsLocalNumberValid(parcel.service, parcel.localNumber);
    return save(std::move(parcel), needsNumber, receipt, readAfter);
}

SaveResult TerminalWeighing::registerAgain(WeighedParcel parcel, bool newNumber) {
    // A repeat asks for a number only when the caller wants a new one and the current one is
    // invalid. It never checks the balance and never marks the parcel received.
    const bool needsNumber =
        newNumber && !wf_IsLocalNumberValid(parcel.service, parcel.localNumber);
    return save(std::move(parcel), needsNumber, false);
}

SaveResult TerminalWeighing::save(WeighedParcel parcel, bool needsNumber, bool receipt,
                                  const SqlFragment* readAfter) {
    // Obstacles are checked before the draw, so a refused parcel uses up no number.
    if (needsNumber) {
        if (const std::optional<QString> obstacle =
                localNumberObstacle(parcel.duncde, parcel.service, parcel.country))
            return SaveResult{false, refusal(*obstacle, WeighingField::Number), {}};
        if (drawsLocalNumber(parcel.service)) {
            // Drawn before the transaction: a number left unused by a failure below is a gap
            // in the block, never a number handed out twice.
            const QString number = drawLocalNumber(parcel.service, parcel.country);
            // A blank draw refuses the save. parcel.localNumber is replaced only by a non-blank
            // draw.
            if (number.trimmed().isEmpty())
                return SaveResult{false, refusal(kNumberFailed, WeighingField::Number), {}};
            parcel.localNumber = number;
        }
    }
    // Stays null unless readAfter is given and one of the two reads below succeeds.
    std::shared_ptr<const ExecResult> read;
    try {
        if (receipt) {
            // A deadlock took the whole receipt back, the event with it: it runs again.
            RunAgainOnClash(
                m_db,
                [&] {
                    TransactionGuard tx(m_db);
                    wf_SaveCharges(parcel, true);
                    wf_AddPickedUpEvent(parcel);
                    // Read inside the transaction, its own rows written: the same rows as after
                    // it.
                    if (readAfter) read = m_db.readLater(readAfter->text, readAfter->params);
                    tx.commit();
                },
                NoKeyTaken);
        } else {
            wf_SaveCharges(parcel, false); // one statement: whole or not at all by itself
        }
    } catch (const DataError&) {
        // Any DataError, from the receipt transaction or from the plain update, gives kSaveFailed
        // with the focus on Weight.
        return SaveResult{false, refusal(kSaveFailed, WeighingField::Weight), {}, {}};
    }
    // A failed read after the save is no failed save: the caller reads again.
    if (readAfter && !read) {
        // Reached after a plain update, or when the transaction produced no read. A failure here
        // is swallowed and read stays null.
        try {
            read = std::make_shared<const ExecResult>(
                m_db.execute(readAfter->text, readAfter->params));
        } catch (const DataError&) {
        }
    }
    // The local number returned is the drawn one when a draw happened, and otherwise the one the
    // parcel came with.
    return SaveResult{true, std::nullopt, parcel.localNumber, std::move(read)};
}

void TerminalWeighing::wf_SaveCharges(const WeighedParcel& p, bool receipt) {
    // Money, and through it HEIGHT, SGAROO and SSEROO, is rounded to 2 decimals, while the two
    // weights are rounded to 3.
    auto money = [](const Decimal& d) { return d.round(2).toSqlValue(); };
    auto weight = [](const Decimal& d) { return d.round(3).toSqlValue(); };
    QString sql = QStringLiteral(
        "UPDATE L111 SET WONAMT = ?, CHUAMT = ?, HALRAT = ?, CHNCDE = ?, DOOAMT = ?, WEIGH2 = ?, "
        "SERGBN = ?, GUKGAA = ?, WEIGHT = ?, AIRAMT = ?, HEIGHT = ?, SGAROO = ?, SSEROO = ?, "
        "WONAM2 = ?, CHUAM2 = ?");
    QList<SqlValue> params = {
        money(p.wonamt),   money(p.chuamt), money(p.halrat), p.localNumber,    money(p.volumeFee),
        weight(p.weight2), p.service,       p.country,       weight(p.weight), money(p.fee),
        money(p.height),   money(p.width),  money(p.length), money(p.wonam2),  money(p.chuam2)};
    // CHLEN2 is cleared when the local number changed from a non-blank loaded one.
    // unlinkRenumbered runs the same test on its own.
    if (wf_ClearLinkFlag(p)) sql += QStringLiteral(", CHLEN2 = ''");
    if (receipt) {
        // A receipt stamps the receiving user's code, the receipt date and INNEND 'Y'. A repeat
        // save leaves all three as they were.
        sql += QStringLiteral(", GIPSAB = ?, GIPDAT = ?, INNEND = 'Y'");
        params << m_user.receiverCode() << p.receiptDate;
    }
    // The key goes last, to match the WHERE placed after the optional clauses.
    params << p.duncde;
    // Inside the receipt's transaction the UPDATE and the event go to the server with its
    // commit, in one request.
    m_db.executeLater(sql + QStringLiteral(" WHERE DUNCDE = ?"), params);
}

// The event carries the parcel's receiptDate and receiptTime as the caller set them.
void TerminalWeighing::wf_AddPickedUpEvent(const WeighedParcel& p) {
    // The save's transaction updated the waybill's row just before: it holds the row's lock.
    TrackingEvents::addOnLockedWaybill(m_db, p.duncde, TrackingEvents::kPickedUp,
                                       TrackingEvents::kTerminalPlace, QStringLiteral("Picked Up"),
                                       p.receiptDate, p.receiptTime);
}

void TerminalWeighing::unlinkRenumbered(const QString& duncde, const QString& localNumber,
                                        const QString& savedLocalNumber) {
    // A throwaway parcel is built only so that wf_ClearLinkFlag can be reused. The UPDATE then
    // runs at once, outside any transaction.
    WeighedParcel p;
    p.localNumber = localNumber;
    p.loadedLocalNumber = savedLocalNumber;
    if (!wf_ClearLinkFlag(p)) return;
    m_db.execute(QStringLiteral("UPDATE L111 SET CHLEN2 = '' WHERE DUNCDE = ?"), {duncde});
}

bool TerminalWeighing::wf_ClearLinkFlag(const WeighedParcel& p) {
    // Both numbers are compared after trimming, so a loaded "A1 " against "A1" counts as no
    // change. An empty number on either side never clears the flag.
    const QString now = p.localNumber.trimmed();
    const QString before = p.loadedLocalNumber.trimmed();
    return !now.isEmpty() && !before.isEmpty() && now != before;
}
