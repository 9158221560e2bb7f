/*
 * Holds the catalogue of target fields as one table indexed by TargetField value, with lookups
 * from a field to its name and title and from a name back to its field. The name lookup goes
 * through a hash built on first use. FieldColumns keeps one grid column per field and maps names
 * to fields through fromName, so every by-name call follows the catalogue's exact spelling. Rows
 * must stay in the enum's order and number, because info() reads a row by the enum value itself.
 */
#include "intake/TargetFields.h"

#include <QHash>

namespace {

// Row i describes the TargetField of value i; a row moved out of place would give another field's
// name, code and title to every caller of info(), name() and title().
const std::array<TargetFieldInfo, kTargetFieldCount> kFields = {{
    {TargetField::MEMNME, "MEMNME", "10-03", "수화인명"},
    {TargetField::OWNZIP, "OWNZIP", "10-11", "수화인우편번호"},
    {TargetField::OWNAD1, "OWNAD1", "10-12", "수화인주소1"},
    {TargetField::OWNAD2, "OWNAD2", "10-13", "수화인주소2"},
    {TargetField::OWNAD3, "OWNAD3", "10-14", "수화인주소3"},
    {TargetField::OWNAD4, "OWNAD4", "10-15", "수화인도시"},
    {TargetField::OWNAD5, "OWNAD5", "10-16", "주코드"},
    {TargetField::ADMEMO, "ADMEMO", "10-06", "배송메모"},
    {TargetField::OWNTEL, "OWNTEL", "10-04", "수화인전화번호"},
    {TargetField::MODTEL, "MODTEL", "10-05", "수화인핸드폰번호"},
    {TargetField::OWNEML, "OWNEML", "10-23", "수화인이메일"},
    {TargetField::SNDNME, "SNDNME", "20-01", "송화주명"},
    {TargetField::SNDZIP, "SNDZIP", "20-02", "송화인우편번호"},
    {TargetField::SNDAD1, "SNDAD1", "20-03", "송화인주소1"},
    {TargetField::SNDAD2, "SNDAD2", "20-04", "송화인주소2"},
    {TargetField::SNDCTY, "SNDCTY", "20-06", "송화인도시"},
    {TargetField::SNDTEL, "SNDTEL", "20-05", "송화인전화번호"},
    {TargetField::SNDMOD, "SNDMOD", "20-07", "송화인핸드폰번호"},
    {TargetField::ITMLST, "ITMLST", "11-01", "상품명"},
    {TargetField::PRDCDE, "PRDCDE", "11-09", "상품코드"},
    {TargetField::ITMOPT, "ITMOPT", "11-02", "상품옵션"},
    {TargetField::MEMIDD, "MEMIDD", "11-15", "회원ID"},
    {TargetField::ITMURL, "ITMURL", "11-14", "상품URL"},
    {TargetField::WEIGHT, "WEIGHT", "11-07", "실중량"},
    {TargetField::ITMSIN, "ITMSIN", "11-08", "신고용상품명"},
    {TargetField::ITMOP1, "ITMOP1", "11-11", "상품옵션2"},
    {TargetField::ORDQTY, "ORDQTY", "11-03", "상품수량"},
    {TargetField::ORDAMT, "ORDAMT", "11-04", "내품단가"},
    {TargetField::ORDCDE, "ORDCDE", "10-02", "주문번호"},
    {TargetField::PIKCHK, "PIKCHK", "10-08", "픽업구분"},
    {TargetField::WIPGBN, "WIPGBN", "10-22", "정산구분"},
    {TargetField::AIRGBN, "AIRGBN", "10-25", "운송구분"},
    {TargetField::ARIAMT, "ARIAMT", "10-3", "항공운임"},
    {TargetField::DUNCDE, "DUNCDE", "36-1", "송장번호"},
    {TargetField::ORDSER, "ORDSER", "10-24", "주문순번"},
    {TargetField::ORDNME, "ORDNME", "10-07", "주문처명"},
    {TargetField::SERGBN, "SERGBN", "10-01", "서비스구분"},
    {TargetField::GUKGAA, "GUKGAA", "10-09", "국가코드"},
    {TargetField::WEIGH2, "WEIGH2", "50-04", "부피중량"},
    {TargetField::GUKNME, "GUKNME", "10-10", "국가명"},
    {TargetField::DAAJNG, "DAAJNG", "11-10", "통화"},
    {TargetField::HANCDE, "HANCDE", "10-17", "미국주코드"},
    {TargetField::HANNME, "HANNME", "10-41", "미국주명"},
    {TargetField::JUPDAT, "JUPDAT", "50-08", "접수일자"},
    {TargetField::URLNME, "URLNME", "50-09", "쇼핑몰URL"},
    {TargetField::HSCODE, "HSCODE", "11-05", "HS코드"},
    {TargetField::GIITAR, "GIITAR", "11-16", "기타내역"},
    {TargetField::ENGADD, "ENGADD", "10-27", "수화인영문주소1"},
    {TargetField::ENGAD2, "ENGAD2", "10-28", "수화인영문주소2"},
    {TargetField::ENGNME, "ENGNME", "10-26", "수화인영문명"},
    {TargetField::HEXITM, "HEXITM", "11-17", "HEX상품명"},
    {TargetField::ITMQTL, "ITMQTL", "11-13", "상품재질"},
    {TargetField::OWNTE1, "OWNTE1", "10-18", "수화인전화(국가번호)"},
    {TargetField::OWNTE2, "OWNTE2", "10-19", "수화인전화(지역)"},
    {TargetField::OWNTE3, "OWNTE3", "10-20", "수화인전화(국번)"},
    {TargetField::OWNTE4, "OWNTE4", "10-21", "수화인전화(번호)"},
    {TargetField::SGAROO, "SGAROO", "12-06", "폭(너비)"},
    {TargetField::SSEROO, "SSEROO", "12-07", "길이"},
    {TargetField::HEIGHT, "HEIGHT", "12-08", "높이"},
    {TargetField::WEGIHT, "WEGIHT", "12-25", "참고중량"},
    {TargetField::WEGIH2, "WEGIH2", "12-26", "참고부피중량"},
    {TargetField::ITMAMT, "ITMAMT", "11-12", "개별금액"},
    {TargetField::WONSAN, "WONSAN", "11-06", "원산지"},
    {TargetField::ITMGBN, "ITMGBN", "12-01", "상품구분"},
    {TargetField::BOOHUM, "BOOHUM", "12-03", "보험가입여부"},
    {TargetField::ITMTYP, "ITMTYP", "12-04", "물품종류"},
    {TargetField::GWANSE, "GWANSE", "12-02", "관세청제공정보"},
    {TargetField::BOOAMT, "BOOAMT", "12-09", "보험가입금액"},
    {TargetField::CHLYES, "CHLYES", "12-05", "수출이행등록"},
    {TargetField::CHLNUM, "CHLNUM", "12-10", "수출신고번호"},
    {TargetField::BUNYES, "BUNYES", "12-11", "전량분할발송"},
    {TargetField::SUNPOO, "SUNPOO", "12-12", "선기적포장개수"},
    {TargetField::CHLNU2, "CHLNU2", "12-13", "수출신고번호2"},
    {TargetField::BUNYE2, "BUNYE2", "12-14", "전량분할발송2"},
    {TargetField::SUNPO2, "SUNPO2", "12-15", "선기적포장개수2"},
    {TargetField::CHLNU3, "CHLNU3", "12-16", "수출신고번호3"},
    {TargetField::BUNYE3, "BUNYE3", "12-17", "전량분할발송3"},
    {TargetField::SUNPO3, "SUNPO3", "12-18", "선기적포장개수3"},
    {TargetField::CHLNU4, "CHLNU4", "12-19", "수출신고번호4"},
    {TargetField::BUNYE4, "BUNYE4", "12-20", "전량분할발송4"},
    {TargetField::SUNPO4, "SUNPO4", "12-21", "선기적포장개수4"},
    {TargetField::CHPOST, "CHPOST", "12-22", "추천우체국코드"},
    {TargetField::CHLMUN, "CHLMUN", "12-23", "수출면장"},
    {TargetField::BRSNUM, "BRSNUM", "50-06", "BRS번호"},
    {TargetField::WE2YES, "WE2YES", "12-24", "부피중량제외여부"},
    {TargetField::IOSNUM, "IOSNUM", "50-07", "IOSS번호"},
    {TargetField::CHNCDE, "CHNCDE", "36-2", "EMS송장번호"},
    {TargetField::ORDDAT, "ORDDAT", "50-03", "주문일자"},
    {TargetField::OWNENG, "OWNENG", "50-02", "구매자영문이름"},
    {TargetField::HALAMT, "HALAMT", "10-29", "할인금액"},
    {TargetField::POOQTY, "POOQTY", "50-05", "총포장갯수"},
    {TargetField::NAMEJP, "NAMEJP", "50-01", "다국어이름"},
}};

// Built once: the load and the checks look fields up by name for every row.
const QHash<QString, TargetField>& byName() {
    // A function-local static is initialised once, on the first call, even when several threads
    // make that call together.
    static const QHash<QString, TargetField> names = [] {
        QHash<QString, TargetField> out;
        // One entry per row, so the hash never has to grow while it is filled.
        out.reserve(kTargetFieldCount);
        // The key is the row's six-letter name; QHash::insert replaces an existing key, so with
        // two rows of one name the later row would win.
        for (const TargetFieldInfo& f : kFields)
            out.insert(QString::fromLatin1(f.name), f.field);
        return out;
    }();
    return names;
}

} // namespace

namespace TargetFields {

// The whole table in enum order, for callers that walk every field.
const std::array<TargetFieldInfo, kTargetFieldCount>& all() {
    return kFields;
}

// No range check: field must be one of the enum's values, or the read falls outside the table.
const TargetFieldInfo& info(TargetField field) {
    return kFields[static_cast<size_t>(field)];
}

QString name(TargetField field) {
    // Names are plain ASCII letters and digits, so Latin-1 decoding keeps them unchanged.
    return QString::fromLatin1(info(field).name);
}

QString title(TargetField field) {
    // Titles are stored as UTF-8 text and need UTF-8 decoding to read correctly.
    return QString::fromUtf8(info(field).title);
}

std::optional<TargetField> fromName(const QString& name) {
    // Exact, case-sensitive match on the key: "OWNZIP" finds its field, "ownzip" or " OWNZIP"
    // finds none.
    const auto it = byName().constFind(name);
    if (it == byName().constEnd()) return std::nullopt;
    return *it;
}

} // namespace TargetFields

int FieldColumns::column(const QString& name) const {
    const std::optional<TargetField> field = TargetFields::fromName(name);
    // Once OWNZIP has been assigned column 5, column("OWNZIP") gives 5; an unknown name and an
    // unmapped field both give 0, so 0 cannot tell them apart.
    return field ? (*this)[*field] : 0;
}

// Same lookup as column(): a name outside the catalogue records nothing and returns false.
bool FieldColumns::assign(const QString& name, int column) {
    const std::optional<TargetField> field = TargetFields::fromName(name);
    if (!field) return false;
    assign(*field, column);
    return true;
}
