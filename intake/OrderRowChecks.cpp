#include "intake/OrderRowChecks.h"

#include "intake/OrderRoutines.h"
#include "intake/OrderRowRules.h"
#include "shell/rules/TextRoutines.h"

namespace {

using TF = TargetField;

// A message in its two forms: the first one opens an empty error column, the appended one (with
// its own separator, and at times its own wording) follows earlier messages. The texts are the
// ones users and the support desk know, blanks and slips of the pen included.
struct Msg {
    const char* first;
    const char* appended;
};

namespace M {
constexpr Msg ItemNameEmpty{"상품명 필수등록 오류", ", 상품명 필수등록 오류"};
constexpr Msg ItemNameMissing{"상품명 필수매칭 오류", ", 상품명 필수매칭 오류"};
constexpr Msg HsForm{"HS코드 형식오류", ", HS코드 형식오류"};
constexpr Msg HsMissing{"HS코드 필수매칭오류", ", HS코드 필수매칭오류"};
constexpr Msg DeclaredFormLoad{"신고용상품명 형식오류", ", 신고용상품명 형식 오류"};
constexpr Msg DeclaredFormRecheck{"신고용상품명 형식오류", ", 신고용상품명 형식오류"};
constexpr Msg DeclaredMissing{"신고용상품명 필수매칭 오류", ", 신고용상품명 필수매칭 오류"};
// The load's first word on an unmatched declared name, before the declared goods are taken.
constexpr Msg DeclaredMissingEarly{"신고용상품명 필수매칭오류", ", 신고용상품명 필수매칭오류"};
constexpr Msg OriginForm{"원산지코드 형식오류", ", 원산지 형식오류"};
constexpr Msg OriginMissing{"원산지코드필수매칭오류", ", 원산지 필수매칭오류"};
constexpr Msg OriginMissingLate{"원산지 항목이 누락 되었습니다.",
                                ", 원산지 항목이 누락 되었습니다."};
constexpr Msg ItemKind{"상품 구분 항목값이 유효하지 않습니다.",
                       ", 상품 구분 항목값이 유효하지 않습니다."};
constexpr Msg GoodsType{"물품종류 항목값 오류.", ", 물품종류 항목값 오류."};
constexpr Msg GoodsTypeMissing{"물품종류 항목이 누락 되었습니다.",
                               ", 물품종류 항목이 누락 되었습니다."};
constexpr Msg Quantity{"픔목 수량이 숫자 형식이 아닙니다.", ", 픔목 수량이 숫자 형식이 아닙니다."};
constexpr Msg UnitPrice{"내품단가는 필수 입력사항입니다.", ", 내품단가는 필수 입력사항입니다."};
constexpr Msg UnitPriceMissing{"내품단가 항목이 누락 되었습니다.",
                               ", 내품단가 항목이 누락 되었습니다."};
constexpr Msg Discount{"할인금액 숫자형식오류.", ", 할인금액 숫자형식오류."};
constexpr Msg PackagesLoad{"총포장갯수 숫자형식오류.", ", 총포장갯수  숫자형식오류."};
constexpr Msg PackagesRecheck{"총포장갯수 숫자형식오류.", ", 총포장갯수 숫자형식오류."};

constexpr Msg WeightForm{" 실중량 형식 오류 ", ", 실중량 형식 오류  "};
constexpr Msg WeightRange{" 실중량 범위 오류 ", ", 실중량 범위 오류  "};
constexpr Msg WeightNumber{"중량이 숫자 형식이 아닙니다.", ", 중량이 숫자 형식이 아닙니다."};
constexpr Msg VolumeForm{" 부피중량 형식 오류 ", ", 부피중량 형식 오류  "};
constexpr Msg VolumeRange{" 부피중량 범위 오류 ", ", 부피중량 범위 오류  "};
constexpr Msg WidthForm{" 폭(너비) 형식 오류 ", ", 폭(너비) 형식  오류  "};
constexpr Msg WidthEmpty{" 폭(너비) 값 필수등록 오류", ", 폭(너비) 값 필수등록 오류 "};
constexpr Msg WidthMissing{"폭(너비) 필수매칭오류", ", 폭(너비) 필수매칭오류"};
constexpr Msg LengthForm{" 길이 형식 오류 ", ", 길이 형식  오류  "};
constexpr Msg LengthEmpty{" 길이 값 필수등록 오류", ", 길이 값 필수등록 오류 "};
constexpr Msg LengthMissing{"길이 필수매칭오류", ", 길이필수매칭오류"};
constexpr Msg HeightForm{" 높이 형식 오류 ", ", 높이 형식  오류  "};
constexpr Msg HeightEmpty{"  높이 값 필수등록 오류", ",  높이 값 필수등록 오류 "};
constexpr Msg HeightMissing{"눂이 필수매칭오류", ", 높이필수매칭오류"};

constexpr Msg AddressEmpty{"수화인주소 에러", ", 수화인주소 에러"};
constexpr Msg AddressHangul{"한글 주소 에러", ", 한글 주소 에러"};
constexpr Msg AddressMissing{"수화인주소1 항목이 누락 되었습니다.",
                             ", 수화인주소1 항목이 누락 되었습니다."};
constexpr Msg NameEmpty{"수화인명 에러", ", 수화인 에러"};
constexpr Msg NameHangul{"한글 이름 에러", ", 한글 이름 에러"};
constexpr Msg NameDigits{" 수화인명 에러", ", 수화인명 에러"};
constexpr Msg NameMissing{"수화인명 항목이 누락 되었습니다.", ", 수화인명 항목이 누락 되었습니다."};
constexpr Msg Phone1{"수화인전화(국가번호)에러", ", 수화인전화(국가번호)에러"};
constexpr Msg Phone1Missing{"수화인전화(국가번호) 항목이 누락 되었습니다.",
                            ", 수화인전화(국가번호) 항목이 누락 되었습니다."};
constexpr Msg Phone2{"수화인전화(지역)에러", ", 수화인전화(지역)에러"};
constexpr Msg Phone2Missing{"수화인전화(지역) 항목이 누락 되었습니다.",
                            ", 수화인전화(지역) 항목이 누락 되었습니다."};
constexpr Msg Phone3{"수화인전화(국번)에러", ", 수화인전화(국번)에러"};
constexpr Msg Phone3Missing{"수화인전화(국번) 항목이 누락 되었습니다.",
                            ", 수화인전화(국번) 항목이 누락 되었습니다."};
constexpr Msg Phone4{"수화인전화(번호)에러", ", 수화인전화(번호)에러"};
constexpr Msg Phone4Missing{"수화인전화(번호) 항목이 누락 되었습니다.",
                            ", 수화인전화(번호) 항목이 누락 되었습니다."};
constexpr Msg BuyerEmpty{"구매자영문이름 필수오류.", ", 구매자영문이름 필수오류."};
constexpr Msg BuyerForm{"구매자영문이름 형식오류.", ", 구매자영문이름 형식오류."};
constexpr Msg Multilingual{"다국어이름 필수입력오류.", ", 다국어이름 필수입력오류."};
constexpr Msg State{"주코드 에러", ", 주코드 에러"};
// Also the whole error column of a row whose country cannot be resolved.
constexpr Msg Country{"국가코드 에러", ", 국가코드 에러"};
constexpr Msg CountryMissing{"국가코드 항목이 누락 되었습니다.",
                             ", 국가코드 항목이 누락 되었습니다."};
constexpr Msg Zip{"우편번호 오류.", ", 우편번호 오류."};
constexpr Msg ZipMissing{"우편번호 항목이 누락 되었습니다.", ", 우편번호 항목이 누락 되었습니다."};
constexpr Msg SenderZip{"송화인 우편번호 오류 ", ", 송화인 우편번호 오류 "};
constexpr Msg SenderZipEmpty{"송화인 우편번호 검색 못함 ", ", 송화인 우편번호 검색 못함 "};
// Also the whole error column of a sender phone of a fitting length without a digit.
constexpr Msg SenderPhone{"송화인 전화번호 에러", ", 송화인 전화번호 에러"};

constexpr Msg InsuredValue{"보험가입 여부  항목값 오류.", ", 보험가입 여부  항목값 오류."};
constexpr Msg InsuredMissing{"보험가입 여부  항목이 누락 되었습니다.",
                             ", 보험가입여부 항목이 누락 되었습니다."};
constexpr Msg CustomsInfo{"관세청제공정보 항목값 오류.", ", 관세청제공정보 항목값 오류."};
constexpr Msg InsuredAmount{"보험가입금액 형식 오류.", ", 보험가입금액 형식 오류."};
constexpr Msg ExportDone{"수출이행등록 형식 오류.", ", 수출이행등록 형식 오류."};
constexpr Msg Declaration1{"수출신고번호 자리수  오류.", ", 수출신고번호 자리수  오류."};
constexpr Msg Split1{"전량분할 발송 형식 오류.", ", 전량분할 발송 형식 오류."};
constexpr Msg Packages1{"선기적포장개수 형식 오류.", ", 선기적포장개2 형식 오류."};
constexpr Msg Declaration2{"수출신고번호2 자리수  오류.", ", 수출신고번호2 자리수  오류."};
constexpr Msg Split2{"전량분할 발송2 형식 오류.", ", 전량분할 발송2 형식 오류."};
constexpr Msg Packages2{"선기적포장개수2 형식 오류.", ", 선기적포장개수2 형식 오류."};
constexpr Msg Declaration3{"수출신고번호3 자리수  오류.", ", 수출신고번호3 자리수  오류."};
constexpr Msg Split3{"전량분할 발송 형식3 오류.", ", 전량분할 발송 형식3 오류."};
constexpr Msg Packages3{"선기적포장개수3 형식 오류.", ", 선기적포장개수3 형식 오류."};
constexpr Msg Declaration4{"수출신고번호4 자리수  오류.", ", 수출신고번호4 자리수  오류."};
constexpr Msg Split4{"전량분할 발송 형식4 오류.", ", 전량분할 발송 형식 오류4."};
constexpr Msg Packages4{"선기적포장개수4 형식 오류.", ", 선기적포장개수4 형식 오류."};
constexpr Msg PostOffice{"추천우체국코드 오류.", ", 추천우체국코드 오류."};
constexpr Msg ExportLicence{"수출면장 형식오류.", ", 수출면장 형식오류."};
constexpr Msg VolumeWaived{"부피중량 제외여부.", ", 부피중량 제외여부."};
constexpr Msg OrderDateLoad{"날짜 형식 오류.", ", 날짜 형식 오류."};
constexpr Msg OrderDateRecheck{"날자 형식 오류.", ", 날짜 형식 오류."};

constexpr Msg ServiceUnavailable{"서비스불가 오류", ",서비스불가 오류"};
constexpr Msg ServiceType{"서비스타입 오류", ",서비스타입 오류"};
constexpr Msg ServiceListLoad{"서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO)",
                              ",서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)"};
constexpr Msg ServiceListRecheck{"서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)",
                                 ",서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)"};
// Only ever the first message of a row: an empty service on a row that carries messages
// already gets none.
constexpr const char* ServiceEmptyLoad = "서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)";
constexpr const char* ServiceEmptyRecheck = "서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET )";
constexpr Msg ServiceMissing{" 서비스구분이 항목이 누락되었습니다.",
                             ", 서비스구분이 항목이 누락되었습니다."};
constexpr Msg EmsNumber{"EMS송장번호 오류.", ", EMS송장번호 오류."};
constexpr Msg Pickup{"픽업구분 에러(1:일반 2:반품 3:맞교환)",
                     ", 픽업구분 에러(1:일반 2:반품 3:맞교환)"};
} // namespace M

bool isExactly(const QString& s, std::initializer_list<const char*> values) {
    for (const char* v : values)
        if (s == QLatin1String(v)) return true;
    return false;
}

} // namespace

// The row under check: its cells by target field and its error column.
class OrderRowChecks::Row {
public:
    Row(IntakeGrid& grid, GridRow row) : m_grid(grid), m_row(row) {}

    GridRow at() const { return m_row; }
    bool mapped(TF f) const { return m_grid.gFieldColumns().mapped(f); }
    QString cell(TF f) const { return m_grid.field(m_row, f); }
    void set(TF f, const QString& text) { m_grid.setField(m_row, f, text); }
    bool hasErrors() const { return m_grid.hasError(m_row); }
    void add(const Msg& m) {
        addRowMessage(m_grid, m_row, QString::fromUtf8(m.first), QString::fromUtf8(m.appended));
    }
    void addIf(bool failed, const Msg& m) {
        if (failed) add(m);
    }
    // The message alone, whatever the column held.
    void replaceWith(const char* text) {
        m_grid.setText(m_row, IntakeGrid::kErrLst, QString::fromUtf8(text));
    }
    void clearErrors() { m_grid.setText(m_row, IntakeGrid::kErrLst, {}); }

    // A cell longer than the column creation stores it in would fail the whole batch, or be
    // cut: the row names the column and its length instead. Lengths count characters, as the
    // database does. Creation's cleaning only ever shortens a cell; the fields below are not
    // stored as their cells (the payment kind becomes one digit, the delivery kind comes from
    // the screen, the telephone from its four parts, the return kind is not stored).
    void fitsColumns(const QHash<QString, int>& lengths) {
        static const QList<TF> kNotStoredAsTheCell = {TF::WIPGBN, TF::PIKCHK, TF::OWNTEL,
                                                      TF::MODTEL, TF::HANCDE};
        for (const TargetFieldInfo& info : TargetFields::all()) {
            if (!mapped(info.field) || kNotStoredAsTheCell.contains(info.field)) continue;
            const QString column = QString::fromLatin1(info.name);
            const auto length = lengths.constFind(column);
            if (length == lengths.constEnd() || cell(info.field).toUcs4().size() <= *length)
                continue;
            const QString text = QStringLiteral("%1(%2) %3자 초과 오류")
                                     .arg(QString::fromUtf8(info.title), column)
                                     .arg(*length);
            addRowMessage(m_grid, m_row, text, QStringLiteral(", ") + text);
        }
    }

    // A Y/N field: tidied and written back, then held against Y and N.
    void yesNo(TF f, const Msg& m) {
        if (!mapped(f)) return;
        const QString v = wf_yn_normalize(cell(f));
        set(f, v);
        const QString t = TrimBlanks(v).toUpper();
        addIf(t != QLatin1String("Y") && t != QLatin1String("N"), m);
    }
    // A count that defaults to "0" and must hold a digit or a point.
    void zeroOrNumber(TF f, const Msg& m) {
        if (!mapped(f)) return;
        const QString v = wf_zero_if_empty(cell(f));
        set(f, v);
        addIf(!wf_has_numeric(v), m);
    }
    // An export declaration number: at most 15 characters unless blank.
    void declarationNumber(TF f, const Msg& m) {
        if (!mapped(f)) return;
        const QString v = cell(f);
        addIf(v.size() > 15 && !TrimBlanks(v).isEmpty(), m);
    }
    // A phone part: a digit or a point once the hyphens are gone.
    void phonePart(TF f, const Msg& bad, const Msg& missing) {
        if (!mapped(f)) {
            add(missing);
            return;
        }
        addIf(!wf_has_numeric(DeleteAllOf(cell(f), QStringLiteral("-"))), bad);
    }
    // A whole number without thousands separators, with its default for an empty value.
    void wholeCount(TF f, const char* empty, const Msg& m) {
        if (!mapped(f)) return;
        const QString v = TrimBlanks(DeleteAllOf(cell(f), QStringLiteral(",")));
        if (v.isEmpty()) {
            set(f, QString::fromUtf8(empty));
            return;
        }
        set(f, v);
        addIf(!IsAllDigits(v), m);
    }
    // A weight or a size: an empty cell becomes "0", then only digits and points may stand
    // within the trimmed length.
    QString measure(TF f, const Msg& form) {
        QString v = cell(f);
        if (v.isEmpty()) {
            v = QStringLiteral("0");
            set(f, v);
        }
        addIf(!wf_chk_weight(v), form);
        return v;
    }
    void weight(TF f, const Msg& form, const Msg& range) {
        if (!mapped(f)) return;
        const QString v = measure(f, form);
        addIf(!IsNumStr(v), range);
    }
    void dimension(TF f, const Msg& form, const Msg& empty, const Msg& missing) {
        if (!mapped(f)) {
            add(missing);
            return;
        }
        const QString t = TrimBlanks(measure(f, form));
        addIf(t.isEmpty() || t == QLatin1String("0"), empty);
    }

    // ---- the checks of single fields, each as both passes make it

    void itemName() {
        if (!mapped(TF::ITMLST)) {
            add(M::ItemNameMissing);
            return;
        }
        addIf(TrimBlanks(cell(TF::ITMLST)).isEmpty(), M::ItemNameEmpty);
    }
    void hsCodeForm() { addIf(!wf_chk_hscode(TrimBlanks(cell(TF::HSCODE))), M::HsForm); }
    void declaredNameForm(bool load) {
        addIf(!wf_chk_itmsin(TrimBlanks(cell(TF::ITMSIN))),
              load ? M::DeclaredFormLoad : M::DeclaredFormRecheck);
    }
    void origin() {
        if (!mapped(TF::WONSAN)) {
            add(M::OriginMissing);
            return;
        }
        const QString v = cell(TF::WONSAN).toUpper();
        set(TF::WONSAN, v);
        addIf(!wf_chk_alpha(TrimBlanks(v)), M::OriginForm);
    }
    void address(DeliveryKind kind) {
        if (!mapped(TF::OWNAD1)) {
            add(M::AddressMissing);
            return;
        }
        const QString v = cell(TF::OWNAD1);
        addIf(v.isEmpty(), M::AddressEmpty);
        addIf(rm_chk_hangul(v) && kind == DeliveryKind::Outbound, M::AddressHangul);
    }
    // An empty name fails twice: it is empty, and it is "digits only" as a blank text is.
    void recipientName(DeliveryKind kind) {
        if (!mapped(TF::MEMNME)) {
            add(M::NameMissing);
            return;
        }
        const QString v = cell(TF::MEMNME);
        addIf(v.isEmpty(), M::NameEmpty);
        addIf(rm_chk_hangul(v) && kind == DeliveryKind::Outbound, M::NameHangul);
        addIf(wf_numeric_bool(v), M::NameDigits);
    }

    // From the origin to the package count both passes run the same checks in the same order.
    void sharedRun(bool load) {
        origin();
        weight(TF::WEIGHT, M::WeightForm, M::WeightRange);
        weight(TF::WEIGH2, M::VolumeForm, M::VolumeRange);
        dimension(TF::SGAROO, M::WidthForm, M::WidthEmpty, M::WidthMissing);
        dimension(TF::SSEROO, M::LengthForm, M::LengthEmpty, M::LengthMissing);
        dimension(TF::HEIGHT, M::HeightForm, M::HeightEmpty, M::HeightMissing);
        phonePart(TF::OWNTE1, M::Phone1, M::Phone1Missing);
        phonePart(TF::OWNTE2, M::Phone2, M::Phone2Missing);
        phonePart(TF::OWNTE3, M::Phone3, M::Phone3Missing);
        phonePart(TF::OWNTE4, M::Phone4, M::Phone4Missing);
        addIf(!mapped(TF::WONSAN), M::OriginMissingLate);
        if (mapped(TF::ITMGBN)) {
            const QString v = wf_itmgbn_normalize(cell(TF::ITMGBN));
            set(TF::ITMGBN, v);
            addIf(v.isEmpty(), M::ItemKind);
        }
        if (mapped(TF::BOOHUM)) {
            // Held against Y and N as it stands, unlike the other Y/N fields.
            const QString v = wf_yn_normalize(cell(TF::BOOHUM));
            set(TF::BOOHUM, v);
            addIf(v != QLatin1String("Y") && v != QLatin1String("N"), M::InsuredValue);
        } else {
            add(M::InsuredMissing);
        }
        if (mapped(TF::ITMTYP)) {
            const QString v = wf_itmtyp_normalize(cell(TF::ITMTYP));
            set(TF::ITMTYP, v);
            addIf(!isExactly(v, {"EE", "EM", "RE", "RL"}), M::GoodsType);
        } else {
            add(M::GoodsTypeMissing);
        }
        yesNo(TF::GWANSE, M::CustomsInfo);
        zeroOrNumber(TF::BOOAMT, M::InsuredAmount);
        yesNo(TF::CHLYES, M::ExportDone);
        declarationNumber(TF::CHLNUM, M::Declaration1);
        yesNo(TF::BUNYES, M::Split1);
        zeroOrNumber(TF::SUNPOO, M::Packages1);
        declarationNumber(TF::CHLNU2, M::Declaration2);
        yesNo(TF::BUNYE2, M::Split2);
        zeroOrNumber(TF::SUNPO2, M::Packages2);
        declarationNumber(TF::CHLNU3, M::Declaration3);
        yesNo(TF::BUNYE3, M::Split3);
        zeroOrNumber(TF::SUNPO3, M::Packages3);
        declarationNumber(TF::CHLNU4, M::Declaration4);
        yesNo(TF::BUNYE4, M::Split4);
        zeroOrNumber(TF::SUNPO4, M::Packages4);
        if (mapped(TF::CHPOST)) {
            const QString t = TrimBlanks(cell(TF::CHPOST));
            addIf(!t.isEmpty() && (!wf_has_numeric(t) || t.size() != 5), M::PostOffice);
        }
        yesNo(TF::CHLMUN, M::ExportLicence);
        yesNo(TF::WE2YES, M::VolumeWaived);
        orderDate(load);
        buyerName();
        wholeCount(TF::HALAMT, "0", M::Discount);
        wholeCount(TF::POOQTY, "1", load ? M::PackagesLoad : M::PackagesRecheck);
    }
    // Dates come as 2024-01-31 or 2024.01.31 as often as 20240131.
    void orderDate(bool load) {
        if (!mapped(TF::ORDDAT) || TrimBlanks(cell(TF::ORDDAT)).isEmpty()) return;
        const QString noHyphens = TrimBlanks(DeleteAllOf(cell(TF::ORDDAT), QStringLiteral("-")));
        set(TF::ORDDAT, noHyphens);
        const QString v = DeleteAllOf(noHyphens, QStringLiteral("."));
        set(TF::ORDDAT, v);
        addIf(!IsValidYmd(v), load ? M::OrderDateLoad : M::OrderDateRecheck);
    }
    void buyerName() {
        if (!mapped(TF::OWNENG)) return;
        const QString t = TrimBlanks(cell(TF::OWNENG));
        addIf(t.isEmpty(), M::BuyerEmpty);
        addIf(!rm_chk_engnme(t), M::BuyerForm);
    }

    // The multilingual name is wanted for Sagawa written as "1" only, not as "01".
    void multilingualName() {
        if (!mapped(TF::NAMEJP)) return;
        addIf(cell(TF::SERGBN) == QLatin1String("1") && TrimBlanks(cell(TF::NAMEJP)).isEmpty(),
              M::Multilingual);
    }
    // The form of the EMS number, for EMS and EMS premium in their one- and two-digit codes.
    void emsNumber() {
        if (!mapped(TF::CHNCDE) || !mapped(TF::SERGBN)) return;
        const QString s = cell(TF::SERGBN);
        addIf(isExactly(s, {"04", "05", "4", "5"}) && !wf_emschk_duncde(cell(TF::CHNCDE), s),
              M::EmsNumber);
    }
    void senderZip() {
        if (!mapped(TF::SNDZIP)) return;
        const QString v = cell(TF::SNDZIP);
        if (v.isEmpty()) {
            add(M::SenderZipEmpty);
            return;
        }
        const QString bare = DeleteAllOf(v, QStringLiteral("-"));
        addIf(!wf_has_numeric(bare) || (bare.size() != 5 && bare.size() != 6), M::SenderZip);
    }
    void quantity() {
        if (mapped(TF::ORDQTY)) addIf(!wf_has_numeric(cell(TF::ORDQTY)), M::Quantity);
    }
    void weightSecond() {
        if (!mapped(TF::WEIGHT)) return;
        const QString v = cell(TF::WEIGHT);
        addIf(!wf_chk_weight(v) || v.isEmpty(), M::WeightNumber);
    }
    void unitPrice() {
        if (!mapped(TF::ORDAMT)) {
            add(M::UnitPriceMissing);
            return;
        }
        const QString v = DeleteAllOf(cell(TF::ORDAMT), QStringLiteral(","));
        set(TF::ORDAMT, v);
        addIf(TrimBlanks(v).isEmpty() || !wf_isNumeric(v) || v == QLatin1String("0"), M::UnitPrice);
    }
    // A phone of a fitting length without a digit is taken for a shifted column: the message
    // alone stands for the row.
    void senderPhone() {
        if (!mapped(TF::SNDTEL)) return;
        const QString v = DeleteAllOf(cell(TF::SNDTEL), QStringLiteral("-"));
        if (v.size() < 8 || v.size() > 19)
            add(M::SenderPhone);
        else if (!wf_has_numeric(v))
            replaceWith(M::SenderPhone.first);
    }
    void pickup() {
        if (mapped(TF::PIKCHK)) addIf(!isExactly(cell(TF::PIKCHK), {"1", "2", "3"}), M::Pickup);
    }
    void payment() {
        if (mapped(TF::WIPGBN) && cell(TF::WIPGBN).isEmpty())
            set(TF::WIPGBN, QStringLiteral("신용"));
    }

private:
    IntakeGrid& m_grid;
    GridRow m_row;
};

BundleSettings OrderLayout::bundleSettings() const {
    return {mukgbn == QLatin1String("Y"), mukfil, name.toUpper() == QLatin1String("LAZADA")};
}

OrderRowChecks::OrderRowChecks(IntakeGrid& grid, const OrderReference& reference,
                               OrderLookupCache& lookups, RemoteConnection& db,
                               const OrderLayout& layout, DeliveryKind kind)
    : m_grid(grid), m_ref(reference), m_lookups(lookups), m_db(db), m_kind(kind),
      m_groups(layout.bundleSettings()) {
    for (int i = 0; i < m_ref.countries.size(); ++i)
        if (!m_countryByCode.contains(m_ref.countries[i].gukgaa))
            m_countryByCode.insert(m_ref.countries[i].gukgaa, i);
}

// The country comes last, so the service steps see the country cell as the sheet gave it.
void OrderRowChecks::loadRow(GridRow at) {
    if (at.index < 0 || at.index >= m_grid.rows()) return;
    Row r(m_grid, at);
    r.clearErrors();
    r.address(m_kind);
    r.itemName();
    declaredGoods(r);
    r.sharedRun(true);
    r.recipientName(m_kind);
    service(r, Pass::Load);
    r.multilingualName();
    r.emsNumber();
    r.senderZip();
    r.quantity();
    r.weightSecond();
    r.unitPrice();
    duplicates(r, Pass::Load);
    r.senderPhone();
    recipientZip(r, Pass::Load);
    country(r);
    r.payment();
    r.fitsColumns(m_ref.columnLengths);
}

QString OrderRowChecks::endOfLoad() {
    m_groups.markAtLoadEnd(m_grid);
    return wf_error_count(m_grid);
}

// The country comes before the service here, so the service steps see it resolved.
void OrderRowChecks::recheck(GridRow at) {
    if (at.index < 0 || at.index >= m_grid.rows()) return;
    Row r(m_grid, at);
    r.clearErrors();
    r.itemName();
    if (r.mapped(TF::ITMSIN))
        r.declaredNameForm(false);
    else
        r.add(M::DeclaredMissing);
    if (r.mapped(TF::HSCODE))
        r.hsCodeForm();
    else
        r.add(M::HsMissing);
    r.sharedRun(false);
    r.address(m_kind);
    r.recipientName(m_kind);
    country(r);
    duplicates(r, Pass::Recheck);
    r.senderZip();
    r.quantity();
    service(r, Pass::Recheck);
    r.multilingualName();
    r.unitPrice();
    recipientZip(r, Pass::Recheck);
    r.pickup();
    r.payment();
    r.fitsColumns(m_ref.columnLengths);
}

// The load takes the declared name and HS code from the customer's declared goods when its
// options say so; a layout that lacks one of the two fields gets its missing-match message
// twice, and the other field is taken as empty.
void OrderRowChecks::declaredGoods(Row& r) {
    const bool hsMapped = r.mapped(TF::HSCODE);
    const bool nameMapped = r.mapped(TF::ITMSIN);
    QString hs, declared;
    if (hsMapped && nameMapped) {
        hs = TrimBlanks(r.cell(TF::HSCODE));
        declared = TrimBlanks(r.cell(TF::ITMSIN));
        wf_find_HS_SIN(m_ref.options, m_ref.declaredGoods, TrimBlanks(r.cell(TF::ITMLST)), declared,
                       hs);
    } else {
        r.addIf(!hsMapped, M::HsMissing);
        r.addIf(!nameMapped, M::DeclaredMissingEarly);
    }
    if (hsMapped) {
        r.set(TF::HSCODE, hs);
        r.hsCodeForm();
    } else {
        r.add(M::HsMissing);
    }
    if (nameMapped) {
        r.set(TF::ITMSIN, declared);
        r.declaredNameForm(true);
    } else {
        r.add(M::DeclaredMissing);
    }
}

void OrderRowChecks::serviceAvailable(Row& r, const QString& code) {
    const std::optional<QString> mark = m_lookups.serviceMark(r.cell(TF::GUKGAA), code);
    r.addIf(!mark || mark->toUpper() == QLatin1String("X"), M::ServiceUnavailable);
}

void OrderRowChecks::service(Row& r, Pass pass) {
    if (!r.mapped(TF::SERGBN)) {
        r.add(M::ServiceMissing);
        return;
    }
    QString code = wf_NormalizeServiceCode(r.cell(TF::SERGBN));
    r.set(TF::SERGBN, code);
    // A country that EMS does not reach but EMS premium does gets EMS premium; only the
    // one-digit "4" is switched.
    if (code == QLatin1String("4") && wf_chk_serg05only(m_lookups, r.cell(TF::GUKGAA))) {
        code = QStringLiteral("5");
        r.set(TF::SERGBN, code);
    }
    if (!code.isEmpty()) {
        if (wf_chk_service(code)) {
            serviceAvailable(r, code);
        } else {
            // Per-country aliases (R003) only keep the customer's J108 aliases out; they do
            // not turn the text into a code themselves.
            if (!m_ref.countryAliasOn) {
                code = wf_find_service(m_ref.serviceAliases, code);
                r.set(TF::SERGBN, code);
                // A code reached through an alias must go to the country as much as a typed
                // one, or the row would pass clean with a service that cannot carry it.
                if (wf_chk_service(code)) serviceAvailable(r, code);
            }
            r.addIf(!wf_chk_service(code), M::ServiceType);
        }
    }
    if (pass == Pass::Recheck) r.emsNumber();
    if (code.isEmpty()) {
        if (!r.hasErrors())
            r.replaceWith(pass == Pass::Load ? M::ServiceEmptyLoad : M::ServiceEmptyRecheck);
    } else if (!wf_chk_service(code)) {
        r.add(pass == Pass::Load ? M::ServiceListLoad : M::ServiceListRecheck);
    } else if (pass == Pass::Load) {
        m_groups.loadBundleRow(m_grid, r.at());
    } else {
        m_groups.recheckBundle(m_grid, r.at());
    }
}

// L111 holds the number already, and, outside bundling layouts, the number repeats in the sheet.
// The re-check renews the marks of every row that shares a group with this one.
void OrderRowChecks::duplicates(Row& r, Pass pass) {
    if (pass == Pass::Load) {
        wf_check_stored_duncde_load(m_db, m_grid, r.at());
        wf_check_stored_chncde(m_db, m_grid, r.at(), true);
        m_groups.loadNumberRow(m_grid, r.at());
        return;
    }
    wf_check_stored_duncde_recheck(m_db, m_grid, r.at());
    m_groups.recheckDuncde(m_grid, r.at());
    wf_check_stored_chncde(m_db, m_grid, r.at(), false);
    m_groups.recheckChncde(m_grid, r.at());
}

void OrderRowChecks::recipientZip(Row& r, Pass pass) {
    if (!r.mapped(TF::OWNZIP)) {
        r.add(M::ZipMissing);
        return;
    }
    QString zip = DeleteAllOf(r.cell(TF::OWNZIP), QStringLiteral("\""));
    zip.replace(QLatin1Char('?'), QLatin1Char(' '));
    zip = DeleteAllOf(zip, QStringLiteral("'"));
    r.set(TF::OWNZIP, zip);
    const QString country = r.cell(TF::GUKGAA);
    // Japanese ZIP codes lose their leading zeros in spreadsheets.
    if (pass == Pass::Recheck && country.toUpper() == QLatin1String("JP")) {
        zip = ZeroPad(zip, 7);
        r.set(TF::OWNZIP, zip);
    }
    if (!wf_chk_usterritory(country)) {
        r.addIf(TrimBlanks(zip).isEmpty(), M::Zip);
        return;
    }
    // So do US ones: a ZIP of up to four digits lost its leading zeros.
    if (zip.size() <= 4) {
        zip = ZeroPad(zip, 5);
        r.set(TF::OWNZIP, zip);
    }
    const std::optional<QString> state = wf_find_zipstate(m_lookups, zip);
    if (!state) {
        r.add(M::Zip);
        return;
    }
    // A two-letter state already given stays, even where J771 says otherwise.
    if (r.mapped(TF::OWNAD5) && !wf_chk_alpha2(TrimBlanks(r.cell(TF::OWNAD5))))
        r.set(TF::OWNAD5, *state);
}

// A country given by code gets its name; one given by name or alias gets its code and name. One
// that resolves to nothing leaves the row with that message alone.
void OrderRowChecks::country(Row& r) {
    if (!r.mapped(TF::GUKGAA)) {
        r.add(M::CountryMissing);
        return;
    }
    const QString text = r.cell(TF::GUKGAA).toUpper();
    r.set(TF::GUKGAA, text);
    const auto clearCountry = [&] {
        r.set(TF::GUKGAA, {});
        r.set(TF::GUKNME, {});
    };
    if (text.isEmpty()) {
        r.add(M::Country);
        clearCountry();
        return;
    }
    QString code = text;
    int index = m_countryByCode.value(text, -1);
    if (index < 0) {
        if (!wf_find_GUKGAA(m_ref.countries, TrimBlanks(text), code)) {
            r.replaceWith(M::Country.first);
            clearCountry();
            return;
        }
        index = m_countryByCode.value(code, -1);
        r.set(TF::GUKGAA, code);
    }
    r.set(TF::GUKNME, index < 0 ? QString() : m_ref.countries[index].guknme);
    if (code == QLatin1String("US"))
        r.addIf(!r.mapped(TF::OWNAD5) || TrimBlanks(r.cell(TF::OWNAD5)).isEmpty(), M::State);
}
