#include "waybill/SingleWaybillSave.h"

#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/NumberRules.h"
#include "shell/rules/ScopeStatements.h"
#include "shell/rules/ShipmentPricing.h"
#include "shell/rules/TextForms.h"
#include "shell/rules/TextRoutines.h"
#include "waybill/SingleWaybillRules.h"

namespace SingleWaybill {

namespace {

const QString kRegisteredText = QStringLiteral("등록된 자료는 삭제가 불가능 합니다.");
const QString kSaveErrorText = QStringLiteral("데이타 저장중 오류가 발생하였습니다.");
const QString kNoWaybillText = QStringLiteral("송장번호가 존재하지 않습니다...");

Refusal refuse(const char* text, Focus focus) {
    return {QString::fromUtf8(text), focus};
}

// Focus::ITMSI1_M, ORDQT1_M, ORDAM1_M and OWNTE1_MR are followed by their siblings.
Focus nth(Focus first, int n) {
    return Focus(int(first) + n);
}

bool isEms(const QString& service) {
    return service == QLatin1String("04") || service == QLatin1String("05");
}

// A text cell of the first row, "" without one.
QString firstCell(const ExecResult& r) {
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return {};
    return r.resultSets.front().cell(0, 0);
}

// The waybills the user may change: another customer's is, to him, no waybill at all.
SqlFragment ownWaybill(const UserSession& user, const QString& duncde) {
    return SqlFragment(QStringLiteral("DUNCDE = ?"), {duncde}) +
           ScopeStatements::ownRowCondition(user, QStringLiteral("L111.CUSCDE"));
}

// The user's waybill's pickup date, set once the parcel is received; nothing without it.
std::optional<QString> pickupDate(RemoteConnection& db, const UserSession& user,
                                  const QString& duncde) {
    const SqlFragment where = ownWaybill(user, duncde);
    const ExecResult r =
        db.execute(QStringLiteral("SELECT GIPDAT FROM L111 WHERE ") + where.text, where.params);
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return std::nullopt;
    return r.resultSets.front().cell(0, 0);
}

std::optional<Refusal> checkItemLines(const Waybill& w) {
    for (int i = 0; i < 3; ++i) {
        const ItemLine& line = w.lines[size_t(i)];
        if (!line.declared.isEmpty()) {
            if (line.declared.size() > 32)
                return refuse("신고용 상품명은 32글자를 넘을수 없습니다.", nth(Focus::ITMSI1_M, i));
            if (!TextForms::isEmsItemText(line.declared))
                return Refusal{
                    QStringLiteral("신고용상품명  입력값에 허용되지 않는 문자가 있습니다. ") +
                        QChar(u'\r') +
                        QStringLiteral(
                            "영문,숫자 특수문자  참고 : ,./-_()#~:;&<>@ 제외한 문자 불허용"),
                    nth(Focus::ITMSI1_M, i)};
            if (line.quantity == 0)
                return refuse("내품수량을 등록해 주세요.", nth(Focus::ORDQT1_M, i));
            if (!HasDigitOrDot(DeleteAllOf(line.amount, QStringLiteral(","))))
                return refuse("상품금액을 숫자형식이어야 합니다.", nth(Focus::ORDAM1_M, i));
            // However the amount is written, a zero is no declared value.
            if (NumberOf(line.amount).isZero())
                return refuse("상품금액을 등록해 주세요.", nth(Focus::ORDAM1_M, i));
        } else if (!line.name.isEmpty()) {
            return refuse("신고용 상품명이 빠져 있습니다.", nth(Focus::ITMSI1_M, i));
        }
    }
    return {};
}

// A text's length as a column counts it, in characters.
qsizetype characters(const QString& text) {
    return text.toUcs4().size();
}

Refusal tooLong(const QString& title, int length, Focus focus) {
    return {title + QStringLiteral(" 은(는) %1자 이내로 입력하여 주세요.").arg(length), focus};
}

// The texts the save writes as typed, filled or joined, against the lengths of their columns in
// L111 and L109: what is longer is refused rather than cut by the server. A joined value sends
// the focus to the first edit it is made of.
std::optional<Refusal> checkLengths(const Waybill& w) {
    struct Column {
        QString (*value)(const Waybill&);
        int length;
        const char* title;
        Focus focus;
    };
    static const Column columns[] = {
        {[](const Waybill& v) { return v.sndnme; }, 100, "송화인명", Focus::SNDNME_MR},
        {[](const Waybill& v) { return v.sndzip; }, 20, "송화인우편번호", Focus::SNDZIP_MR},
        {[](const Waybill& v) { return v.sndad1; }, 200, "송화인주소1", Focus::SNDAD1_MR},
        {[](const Waybill& v) { return v.sndad2; }, 200, "송화인주소2", Focus::SNDAD2_MR},
        {[](const Waybill& v) { return v.sndcty; }, 100, "송화인도시", Focus::SNDCTY_MR},
        {[](const Waybill& v) { return v.sndtel; }, 40, "송화인전화번호", Focus::SNDTEL_MR},
        {[](const Waybill& v) { return v.memnme; }, 100, "수취인명", Focus::MEMNME_MR},
        {[](const Waybill& v) { return v.ownzip; }, 20, "수취인우편번호", Focus::OWNZIP_MR},
        {[](const Waybill& v) { return v.ownad1; }, 200, "수취인주소1", Focus::OWNAD1_MR},
        {[](const Waybill& v) { return v.ownad2; }, 200, "수화인주소2", Focus::OWNAD2_MR},
        {[](const Waybill& v) { return v.ownad3; }, 200, "수화인주소3", Focus::OWNAD3_MR},
        {[](const Waybill& v) { return v.ownad4; }, 100, "수화인도시", Focus::OWNAD4_MR},
        {[](const Waybill& v) { return v.ownad5; }, 50, "수화인주", Focus::OWNAD5_MR},
        {[](const Waybill& v) { return v.ownte[0]; }, 10, "수취인전화번호1", Focus::OWNTE1_MR},
        {[](const Waybill& v) { return v.ownte[1]; }, 15, "수취인전화번호2", Focus::OWNTE2_MR},
        {[](const Waybill& v) { return v.ownte[2]; }, 15, "수취인전화번호3", Focus::OWNTE3_MR},
        {[](const Waybill& v) { return v.ownte[3]; }, 20, "수취인전화번호4", Focus::OWNTE4_MR},
        {[](const Waybill& v) { return v.owneml; }, 100, "수취인이메일", Focus::OWNEML_MR},
        {[](const Waybill& v) { return v.admemo; }, 300, "배송메모", Focus::ADMEMO_MR},
    };
    for (const Column& c : columns)
        if (characters(c.value(w)) > c.length)
            return tooLong(QString::fromUtf8(c.title), c.length, c.focus);
    // The joined addresses and item names fit whenever their parts do (their columns are sized
    // so); the item lines, the first line's order number being the waybill's too.
    const Focus names[] = {Focus::ITMLS1_M, Focus::ITMLS2_M, Focus::ITMLS3_M};
    const Focus orders[] = {Focus::ORDCD1_M, Focus::ORDCD2_M, Focus::ORDCD3_M};
    for (size_t i = 0; i < 3; ++i) {
        if (characters(w.lines[i].name) > 500)
            return tooLong(QStringLiteral("품목명"), 500, names[i]);
        if (characters(w.lines[i].order) > 100)
            return tooLong(QStringLiteral("주문번호"), 100, orders[i]);
    }
    return {};
}

// The checks and the derived fields before anything is written, in the order the user meets
// them; w keeps what was derived up to a refusal.
std::optional<Refusal> checkAndDerive(RemoteConnection& db, const SaveSession& session,
                                      Waybill& w) {
    if (w.sndnme.isEmpty())
        return refuse("송화인명이 비어있습니다.  추가 버튼을 클릭하여 작업해 주세요. ",
                      Focus::SNDNME_MR);
    if (!SenderPhoneAccepted(w.sndtel))
        return refuse("송화인 전화번호 형식이 맞지 않습니다. 확인해 주세요", Focus::SNDTEL_MR);
    if (w.ownad5.trimmed().isEmpty())
        return refuse("주명이 없는 경우 마침표를 넣어주세요. ", Focus::OWNAD5_MR);
    if (w.gukgaa == QLatin1String("US") && w.ownad5.size() > 2)
        return refuse("미국은 주코드 2자리를 넣어 줘야 합니다.", Focus::OWNAD5_MR);
    if (w.height.isZero()) return refuse("높이는 필수 입력사항 입니다.", Focus::HEIGHT_MR);
    if (w.sseroo.isZero()) return refuse("길이는 필수 입력사항 입니다.", Focus::SSEROO_MR);
    if (w.sgaroo.isZero()) return refuse("가로(폭)은 필수 입력사항 입니다.", Focus::SGAROO_MR);
    const char* const phoneParts[] = {"전화국가", "전화지역번호", "전화국번", "전화끝번"};
    for (int i = 0; i < 4; ++i) {
        const QString& part = w.ownte[size_t(i)];
        if (!part.trimmed().isEmpty() && !wf_chk_IsNumeric(part))
            return Refusal{
                QString::fromUtf8(phoneParts[i]) +
                    QStringLiteral(" 데이터 형식이 맞지 않습니다.  숫자만 등록해  주세요"),
                nth(Focus::OWNTE1_MR, i)};
    }
    if (w.memnme.isEmpty())
        return refuse("수취인 항목은 필수 입력사항입니다.  확인해 주세요", Focus::MEMNME_MR);

    w.ordcde = w.lines[0].order;
    w.itmgbn = w.itemClass < 0 ? QString() : QString::number(w.itemClass + 1);
    w.daajng = w.currency;
    w.gwanse = w.customsData;
    if (w.grams != QLatin1String("0")) w.weight = (NumberOf(w.grams) / Decimal(1000)).normalized();
    w.sndadd = w.sndad1 + QLatin1Char(' ') + w.sndad2 + QLatin1Char(' ') + w.sndcty;
    if (w.itemClass < 0) return refuse("상품구분 사항을 입력해 주세요", Focus::ITMGBN_CM);
    if (w.currency.isEmpty()) return refuse("통화 단위를  입력해 주세요", Focus::DAAJNG_CM);
    if (w.customsData.isEmpty()) return refuse("관세제고여부를   입력해 주세요", Focus::GWANSE_CM);
    if (w.origin.isEmpty()) return refuse("생산지를 입력해 주세요", Focus::WONSAN_CM);
    if (!ServiceServed(db, w.gukgaa, w.sergbn))
        return refuse("해당 서비스 불가지역 입니다.", Focus::SERGBN_MR);
    if (w.sndzip.isEmpty())
        return refuse("송화인 우편번호 항목은 필수 입력사항입니다.  확인해 주세요",
                      Focus::SNDZIP_MR);
    if (w.lines[0].name.isEmpty()) {
        Refusal r = refuse("품목내역이 없습니다.   ", Focus::ITMLS1_M);
        r.keyHandled = true;
        return r;
    }
    w.itmlst = w.lines[0].name;
    if (!w.lines[2].name.isEmpty())
        w.itmlst += QLatin1Char('$') + w.lines[1].name + QLatin1Char('$') + w.lines[2].name;
    else if (!w.lines[1].name.isEmpty())
        w.itmlst += QLatin1Char('$') + w.lines[1].name;
    if (auto refusal = checkItemLines(w)) return refusal;

    int quantity = 0;
    Decimal amount;
    for (const ItemLine& line : w.lines) {
        quantity += line.quantity;
        amount += NumberOf(line.amount);
    }
    w.ordqty = Decimal(quantity);
    w.ordamt = amount;
    w.itmamt = quantity == 0 ? Decimal() : amount.divide(Decimal(quantity), 2);
    for (const char* drop : {"/", ".", ",", "-"})
        w.ownzip = DeleteAllOf(w.ownzip, QString::fromLatin1(drop));
    w.ownadd = w.ownad1 + QLatin1Char(' ') + w.ownad2;
    for (QString* text :
         {&w.sndnme, &w.sndad1, &w.sndad2, &w.memnme, &w.ownad1, &w.ownad2, &w.itmlst, &w.admemo})
        *text = FilterInputText(*text);
    w.entcde = session.user.agency.isEmpty() ? session.user.customer : session.user.agency;
    w.enttme = session.stamp;
    if (auto refusal = checkLengths(w)) return refusal;
    if (w.cuscde.isEmpty()) return refuse("거래처 코드가 변경되었습니다.", Focus::CUSCDE_MR);
    return {};
}

// The fee by the real weight, then by the volume weight; the discount rate stays the first's.
void price(RemoteConnection& db, Waybill& w) {
    ShipmentPricing::Quote real;
    if (!w.weight.isZero())
        real = ShipmentPricing::byCustomer(db, w.cuscde, w.gukgaa, w.weight, w.sergbn);
    w.airamt = real.fee;
    w.chuamt = real.details.chuamt;
    w.wonamt = real.details.wonamt;
    w.halrat = real.details.halrat;
    // The checks refuse a size 0 before this; the rule stays the pricing step's all the same.
    w.weigh2 =
        ShipmentPricing::shipmentVolumeWeight(w.sgaroo, w.height, w.sseroo).value_or(Decimal());
    FeeRules::FeeDetails carried;
    carried.halrat = w.halrat;
    ShipmentPricing::Quote volume{.fee = {}, .details = carried};
    if (!w.weigh2.isZero())
        volume = ShipmentPricing::byCustomer(db, w.cuscde, w.gukgaa, w.weigh2, w.sergbn, carried);
    w.dooamt = volume.fee;
    w.chuam2 = volume.details.chuamt;
    w.wonam2 = volume.details.wonamt;
}

// The columns of L111 the save writes, DUNCDE first, and their values.
const QStringList& columns() {
    static const QStringList names =
        QStringLiteral(
            "DUNCDE CUSCDE ADDDAT ADMCHH ADMSER PIKCHK SNDNME SNDAD1 SNDAD2 SNDZIP SNDCTY SNDTEL "
            "SNDADD MEMNME OWNAD1 OWNAD2 OWNAD3 OWNAD4 OWNAD5 OWNADD OWNZIP OWNTE1 OWNTE2 OWNTE3 "
            "OWNTE4 OWNEML GUKGAA SERGBN ITMTYP ITMGBN DAAJNG GWANSE ITMLST ORDCDE ORDQTY ORDAMT "
            "ITMAMT ADMEMO WEIGHT AIRAMT WONAMT CHUAMT HALRAT SGAROO SSEROO HEIGHT WEIGH2 DOOAMT "
            "WONAM2 CHUAM2 BOOAMT CHNCDE HSCOD1 HSCOD2 HSCOD3 ENTCDE ENTTME")
            .split(QLatin1Char(' '));
    return names;
}

QList<SqlValue> values(const Waybill& w) {
    auto money = [](const Decimal& d) { return d.round(2).toSqlValue(); };
    auto kg = [](const Decimal& d) { return d.round(3).toSqlValue(); };
    return {w.duncde,
            w.cuscde,
            w.adddat,
            w.admchh,
            w.admser,
            w.pikchk,
            w.sndnme,
            w.sndad1,
            w.sndad2,
            w.sndzip,
            w.sndcty,
            w.sndtel,
            w.sndadd,
            w.memnme,
            w.ownad1,
            w.ownad2,
            w.ownad3,
            w.ownad4,
            w.ownad5,
            w.ownadd,
            w.ownzip,
            w.ownte[0],
            w.ownte[1],
            w.ownte[2],
            w.ownte[3],
            w.owneml,
            w.gukgaa,
            w.sergbn,
            w.itmtyp,
            w.itmgbn,
            w.daajng,
            w.gwanse,
            w.itmlst,
            w.ordcde,
            w.ordqty.round(0).toSqlValue(),
            money(w.ordamt),
            money(w.itmamt),
            w.admemo,
            kg(w.weight),
            money(w.airamt),
            money(w.wonamt),
            money(w.chuamt),
            money(w.halrat),
            money(w.sgaroo),
            money(w.sseroo),
            money(w.height),
            kg(w.weigh2),
            money(w.dooamt),
            money(w.wonam2),
            money(w.chuam2),
            money(w.booamt),
            w.chncde,
            w.hscod[0],
            w.hscod[1],
            w.hscod[2],
            w.entcde,
            w.enttme};
}

// The item lines with a name; on an edit the others' old rows go, so that labels and customs
// data no longer show an emptied line.
void writeItemLines(RemoteConnection& db, const Waybill& w, bool replacing) {
    for (int i = 0; i < 3; ++i) {
        const ItemLine& line = w.lines[size_t(i)];
        if (line.name.isEmpty()) {
            if (replacing)
                db.execute(QStringLiteral("DELETE FROM L109 WHERE DUNCDE = ? AND ADMSLN = ?"),
                           {w.duncde, i + 1});
            continue;
        }
        db.execute(QStringLiteral("%1 INTO L109 (DUNCDE, ADMSLN, ORDCDE, ORDQTY, ORDAMT, ITMSIN, "
                                  "ITMLST, WONSAN, HSCODE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(replacing ? QLatin1String("REPLACE") : QLatin1String("INSERT")),
                   {w.duncde, i + 1, line.order, line.quantity,
                    NumberOf(line.amount).round(2).toSqlValue(), line.declared, line.name, w.origin,
                    line.hsCode});
    }
}

std::optional<Refusal> insert(RemoteConnection& db, RemoteConnection& lock,
                              const SaveSession& session, Waybill& w) {
    if (isEms(w.sergbn)) {
        w.chncde = NumberRules::reserveNumber(
            lock, NumberRules::numberSeries(w.sergbn, session.user), QStringLiteral("3"), 1);
        if (w.chncde.isEmpty()) return Refusal{kSaveErrorText, Focus::SNDNME_MR};
    }
    if (w.ordqty.signum() <= 0) w.ordqty = Decimal(1);
    const QString block = NumberRules::reserveNumber(
        lock, NumberRules::numberSeries(QStringLiteral("SB"), session.user), QStringLiteral("3"),
        1);
    // A number without its block part would collide with the next such failure.
    if (block.isEmpty()) return Refusal{kSaveErrorText, Focus::SNDNME_MR};
    w.duncde = OwnNumber(w.sergbn, block, w.gukgaa);
    w.pikchk = QStringLiteral("1");
    w.admchh = kBatch;
    const QString serial =
        firstCell(db.execute(QStringLiteral("SELECT MAX(ADMSER) + 1 FROM L111 WHERE CUSCDE = ? AND "
                                            "ADDDAT = ?"),
                             {w.cuscde, w.adddat}));
    w.admser = std::max(serial.toInt(), 1);

    QStringList marks;
    for (qsizetype i = 0; i < columns().size(); ++i)
        marks << QStringLiteral("?");
    // A deadlock took the waybill and its lines back: they are written again, under the same
    // number. A number taken meanwhile is refused.
    return RunAgainOnClash(
        db,
        [&]() -> std::optional<Refusal> {
            TransactionGuard guard(db);
            try {
                db.execute(QStringLiteral("INSERT INTO L111 (%1) VALUES (%2)")
                               .arg(columns().join(QStringLiteral(", ")),
                                    marks.join(QStringLiteral(", "))),
                           values(w));
            } catch (const DataError& e) {
                if (!e.isDuplicateKey()) throw;
                guard.rollback();
                return Refusal{kSaveErrorText, Focus::SNDNME_MR};
            }
            writeItemLines(db, w, false);
            guard.commit();
            return std::nullopt;
        },
        NoKeyTaken);
}

std::optional<Refusal> updateOnce(RemoteConnection& db, const UserSession& user, const Waybill& w) {
    TransactionGuard guard(db);
    QStringList sets;
    for (qsizetype i = 1; i < columns().size(); ++i)
        sets << columns().at(i) + QStringLiteral(" = ?");
    const SqlFragment where = ownWaybill(user, w.duncde);
    // Received meanwhile at the terminal: the row is not touched.
    const ExecResult written =
        db.execute(QStringLiteral("UPDATE L111 SET %1 WHERE %2 AND IFNULL(GIPDAT, '') = ''")
                       .arg(sets.join(QStringLiteral(", ")), where.text),
                   values(w).mid(1) + where.params);
    // An update that changes nothing counts no row either: the row, now locked, tells which.
    if (written.rowsAffected == 0) {
        const std::optional<QString> pickup = pickupDate(db, user, w.duncde);
        // Deleted meanwhile, or another's: its item lines are not written on their own.
        if (!pickup || !pickup->isEmpty()) {
            guard.rollback();
            return Refusal{pickup ? kRegisteredText : kNoWaybillText, Focus::None};
        }
    }
    writeItemLines(db, w, true);
    guard.commit();
    return {};
}

std::optional<Refusal> update(RemoteConnection& db, const UserSession& user, const Waybill& w) {
    // A deadlock took the whole change back: it runs again from its start.
    return RunAgainOnClash(
        db, [&] { return updateOnce(db, user, w); }, NoKeyTaken);
}

} // namespace

SaveOutcome Save(RemoteConnection& db, RemoteConnection& lock, const SaveSession& session,
                 SaveMode mode, const Waybill& entry, SaveSeam& seam) {
    SaveOutcome out;
    out.waybill = entry;
    Waybill& w = out.waybill;
    const std::optional<QString> pickup = pickupDate(db, session.user, w.duncde);
    if (pickup && !pickup->isEmpty()) {
        out.refusal = Refusal{kRegisteredText, Focus::None};
        return out;
    }
    if (mode == SaveMode::Browse) return out;
    if (mode == SaveMode::Update && !pickup) {
        out.refusal = Refusal{kNoWaybillText, Focus::None};
        return out;
    }
    if ((out.refusal = checkAndDerive(db, session, w))) return out;
    // A customer user's waybills are always his own customer's, new or edited; a branch user's
    // never those of a customer of another agency.
    if (session.customerUser()) {
        w.cuscde = session.user.customer;
        w.cusnme = session.customerName;
    } else if (!ScopeStatements::customerAllowed(db, session.user, w.cuscde)) {
        out.refusal = refuse("거래처 코드가 변경되었습니다.", Focus::CUSCDE_MR);
        return out;
    }
    price(db, w);
    if (mode == SaveMode::Insert) {
        w.admchh = kBatch;
        w.admser = 1;
        w.pikchk = QStringLiteral("1");
        w.duncde = QStringLiteral("1");
        if (!seam.validate(w)) return out;
        out.refusal = insert(db, lock, session, w);
    } else {
        if (session.customerUser() && session.today > w.adddat) {
            out.refusal = refuse("이전 날짜의 자료는 수정하실 수 없습니다.", Focus::SNDNME_MR);
            return out;
        }
        if (!seam.validate(w)) return out;
        out.refusal = update(db, session.user, w);
    }
    out.written = !out.refusal;
    return out;
}

std::optional<Refusal> Delete(RemoteConnection& db, const UserSession& user,
                              const QString& duncde) {
    // The waybill and its item lines go together or not at all.
    TransactionGuard guard(db);
    const SqlFragment where = ownWaybill(user, duncde);
    const ExecResult removed = db.execute(
        QStringLiteral("DELETE FROM L111 WHERE %1 AND IFNULL(INNEND, '') <> 'Y'").arg(where.text),
        where.params);
    if (removed.rowsAffected == 0) {
        // Received at the terminal, or no waybill of the user's: its lines stay too.
        const ExecResult kept =
            db.execute(QStringLiteral("SELECT INNEND FROM L111 WHERE ") + where.text, where.params);
        guard.rollback();
        return Refusal{kept.resultSets.empty() || kept.resultSets.front().rowCount == 0
                           ? kNoWaybillText
                           : kRegisteredText,
                       Focus::None};
    }
    db.execute(QStringLiteral("DELETE FROM L109 WHERE DUNCDE = ?"), {duncde});
    guard.commit();
    return {};
}

} // namespace SingleWaybill
