// Counters, batch numbers, waybill number blocks and number forms of the data module: forwarders
// to the rules (NumberRules, RouteNumbers) that also show the messages the screens expect.

#include "shell/KDM.h"

#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/NumberRules.h"
#include "shell/rules/RouteNumbers.h"
#include "shell/rules/WaybillNumbers.h"

using namespace WaybillNumbers;

// ---- counters and batch numbers ----

QString TfKDM::gm_MaxChh_Find(const QString& acuscde, const QString& aadddat) {
    // Batch numbers are taken over db_lock, while the serial and key lookups below use db.
    return NumberRules::nextBatchNumber(db_lock, acuscde, aadddat);
}

int TfKDM::gm_MaxSer_Find(const QString& acuscde, const QString& aadddat) {
    return NumberRules::nextOrderSerial(db, acuscde, aadddat);
}

QString TfKDM::gm_LastKey_Find(const QString& acurdat) {
    return NumberRules::nextDailyKey(db, acurdat);
}

int TfKDM::gm_VMaxSer_Find(const QString& acuscde, const QString& aadddat) {
    return NumberRules::nextReadModelSerial(db, acuscde, aadddat);
}

double TfKDM::gm_VMaxChh_Find(const QString& acuscde, const QString& aadddat,
                              const QString& apancde) {
    return NumberRules::nextReadModelBatch(db, acuscde, aadddat, apancde);
}

// ---- waybill number blocks ----

QString TfKDM::gm_LastSongJangNumber(const QString& atakcde, const QString& awipgbn, int aRow) {
    // A row count below 1 reserves nothing and gives an empty string.
    if (aRow < 1) return {};
    return NumberRules::reserveNumber(
        db_lock, NumberRules::numberSeries(atakcde, CurrentUserSession()), awipgbn, aRow);
}

QString TfKDM::gm_LastSongJangNumber_Fix(const QString& atakcde, const QString& awipgbn, int aRow,
                                         int& aFix, int& aSer) {
    // If the caller already holds a prefix or serial, nothing is reserved and the number is formed
    // from them. Only when both are zero is a new run reserved.
    if (aFix != 0 || aSer != 0) return gm_create_Duncde(atakcde, awipgbn, aFix, aSer);
    if (aRow < 1) return {};
    const std::optional<NumberRules::NumberRun> run = NumberRules::reserveRun(
        db_lock, NumberRules::numberSeries(atakcde, CurrentUserSession()), awipgbn, aRow);
    if (!run) return {};
    // The out parameters receive the run's prefix and first serial, so the caller's next call
    // takes the branch above.
    aFix = run->fix;
    aSer = run->firstSerial;
    return run->firstNumber;
}

QString TfKDM::gm_TakbaesaCode([[maybe_unused]] const QString& aGUKGAA, QString& AlphaCode) {
    // Fixed answer whatever the argument: AlphaCode is "D" and the result is "03".
    AlphaCode = QStringLiteral("D");
    return QStringLiteral("03");
}

int TfKDM::gm_TakbaesaFixDuncde(const QString& atakcde) {
    const int result = NumberRules::activeBlockPrefix(db, atakcde);
    // -1 means no usable prefix. The message is shown and -1 is still passed back.
    if (result == -1)
        MessageBox(QStringLiteral("바코드 고정번호를 새로 등록하세요..."),
                   QStringLiteral("Information"));
    return result;
}

int TfKDM::gm_daehanFixNumber() {
    const int result = NumberRules::daehanFixNumber(db);
    if (result == -1)
        MessageBox(QStringLiteral("대한통운 바코드 고정번호를 새로 등록하세요..."),
                   QStringLiteral("Information"));
    return result;
}

QString TfKDM::gm_TAKCDE_Find(const QString& aBUNRUU) {
    // CarrierOfSortCode comes from WaybillNumbers and takes no connection.
    return CarrierOfSortCode(aBUNRUU);
}

QString TfKDM::gm_GiigbnTakbaesaCode(const QString& agiigbn) {
    return NumberRules::carrierCodeOfGroup(db, agiigbn);
}

QString TfKDM::gm_GiigbnTakbaesaName(const QString& atakcde) {
    return NumberRules::carrierName(db, atakcde);
}

QString TfKDM::gm_TakbaesaCode_Alpha(const QString& azipcde, const QString& apikchk) {
    return NumberRules::sortCodeOfPostalCode(db, azipcde, apikchk, CurrentUserSession());
}

int TfKDM::gm_LastSongJangNumber_Block(const QString& atakcde, const QString& acuscde,
                                       [[maybe_unused]] int aFixDuncde, [[maybe_unused]] int aRow) {
    const int n = NumberRules::customerRangeNumber(db_lock, atakcde, acuscde);
    // Zero or negative numbers skip the update preparation and are returned as they are.
    if (n > 0) {
        // The customer's last number is prepared for writing but, as it always was, never
        // written.
        transquery.setSql(QStringLiteral("update J113 set LSTNUM = ? where CUSCDE = ?"));
        transquery.setParams({n, acuscde});
    }
    return n;
}

int TfKDM::gm_VMukcdeMaxSer_Find(int aFixDuncde, int aRow) {
    using Outcome = NumberRules::PrefixSerials::Outcome;
    const NumberRules::PrefixSerials r =
        NumberRules::reservePrefixSerials(db_lock, db, Transdb, aFixDuncde, aRow);
    if (r.outcome == Outcome::Exhausted)
        MessageBox(QStringLiteral("일련번호를 모두 사용하였습니다..."),
                   QStringLiteral("Information"));
    // The first serial is returned only for Reserved. Exhausted shows the message, and every
    // non-Reserved outcome gives -1.
    return r.outcome == Outcome::Reserved ? r.first : -1;
}

QString TfKDM::gm_LastSongJangNumber_along([[maybe_unused]] const QString& atakcde,
                                           [[maybe_unused]] const QString& awipgbn,
                                           [[maybe_unused]] int aRow) {
    // Always empty, whatever the arguments.
    return {};
}

QString TfKDM::gm_LastSongJangNumber2([[maybe_unused]] const QString& atakcde,
                                      [[maybe_unused]] const QString& awipgbn,
                                      [[maybe_unused]] int aRow) {
    return {};
}

QString TfKDM::gm_VLastSongJangNumber() {
    return {};
}

// ---- number forms ----

QString TfKDM::gm_create_Duncde(const QString& atakcde, [[maybe_unused]] const QString& awipgbn,
                                int aFixDuncde, int asernum) {
    // awipgbn is ignored; the text depends only on the carrier, prefix and serial.
    return FormatWaybillNumber(atakcde, aFixDuncde, asernum);
}

QString TfKDM::gm_Kpacket_creage(const QString& aser, const QString& aguk) {
    // The rule gets both connections, db and db_lock.
    return RouteNumbers::kPacketNumber(db, db_lock, aser, aguk);
}

bool TfKDM::gm_kpacket_yes(const QString& aser, const QString& aguk) {
    return RouteNumbers::kPacketOffered(db, aser, aguk);
}

QString TfKDM::gm_sevice_to_kpacket(const QString& aguk) {
    return RouteNumbers::kPacketService(db, aguk);
}

QString TfKDM::wf_ems_creage(const QString& atak) {
    return RouteNumbers::emsNumber(db_lock, atak);
}

QString TfKDM::wf_rgSong_creage() {
    return RouteNumbers::rgNumber(db_lock);
}

QString TfKDM::wf_laSong_creage() {
    return RouteNumbers::laNumber(db_lock);
}

QString TfKDM::wf_rmSong_creage([[maybe_unused]] const QString& aCjaddr) {
    // Its series reserves nothing (gm_LastSongJangNumber2), so there is no number to form.
    return {};
}

QString TfKDM::wf_JPSong_creage(const QString& aDUNCDE) {
    return RouteNumbers::japanNumber(db, db_lock, aDUNCDE);
}

QString TfKDM::wf_sgSong_creage(const QString& aOwntel, const QString& aSergbn) {
    return RouteNumbers::singaporeNumber(db, db_lock, aOwntel, aSergbn);
}

QString TfKDM::wf_USPS_creage(double awei, const QString& azip) {
    return RouteNumbers::uspsNumber(db_lock, awei, azip, Settings::uspsMailerId());
}

QString TfKDM::wf_USPS_creage2(double awei, const QString& azip) {
    // Identical to wf_USPS_creage except for the second mailer id setting.
    return RouteNumbers::uspsNumber(db_lock, awei, azip, Settings::uspsMailerId2());
}
