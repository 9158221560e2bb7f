/*
 * Keeps a waybill's claim records in step with its latest customer-service line. AfterSave and
 * AfterDelete decide whether a line counts and hand over to Apply or Undo. These run UPDATE,
 * REPLACE and DELETE statements on L111, L222, L118, L131 and G302 through the connection given at
 * construction, keyed by the DUNCDE the object holds. The caller's ClaimPolicy decides which
 * progress values trigger, the texts, whether the handler is kept and which extra claim columns
 * are written. RowClosed is checked before any claim or penalty row is replaced or removed, and
 * penalty types without an amount are collected in the notes.
 */
#include "tracking/ClaimBookkeeping.h"

#include "platform/Decimal.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/RuleQueries.h"

#include <QDebug>

using RuleQueries::firstText;
using RuleQueries::OpenedQuery;

namespace {

// These are consultation type codes as stored in CSSCDE; complaint types are not listed here but
// are recognised by a leading 4.
const QString kLost = QStringLiteral("12");
const QString kDamaged = QStringLiteral("13");
const QString kClaim = QStringLiteral("20");

// The delivery state a claim type sets; none for the plain claim.
std::optional<QString> deliveryStateOf(const QString& code) {
    if (code == kLost) return QStringLiteral("03");
    if (code == kDamaged) return QStringLiteral("04");
    return std::nullopt;
}

} // namespace

// The comparison is exact, so a code with spaces around it is not a claim type.
bool IsClaimType(const QString& code) {
    return code == kLost || code == kDamaged || code == kClaim;
}

ClaimPolicy ClaimPolicy::trackingScreen() {
    ClaimPolicy p;
    p.origin = QStringLiteral("LI5126");
    // Any value other than "1" triggers, including an empty progress.
    p.triggers = [](const QString& cssgbn) { return cssgbn != QLatin1String("1"); };
    p.texts = {
        {QStringLiteral("12"), QStringLiteral("분실 [상담자:")},
        {QStringLiteral("13"), QStringLiteral("파손 [상담자:")},
        {QStringLiteral("20"), QStringLiteral("클레임 [상담자:")},
        {QStringLiteral("40"), QStringLiteral("불친절로 인한 불만야기 [상담자:")},
        {QStringLiteral("41"), QStringLiteral("배달방문 약속 불이행 [상담자:")},
        {QStringLiteral("42"), QStringLiteral("배달완료/인수자 허위 등록 [상담자:")},
        {QStringLiteral("43"), QStringLiteral("배송사원 임의반송(기재명확) [상담자:")},
        {QStringLiteral("44"), QStringLiteral("고객과 말다툼 [상담자:")},
        {QStringLiteral("45"), QStringLiteral("임의무단방치(인수자거주지 밖) [상담자:")},
        {QStringLiteral("46"), QStringLiteral("임의 대리인계 [상담자:")},
        {QStringLiteral("47"), QStringLiteral("화물취급불량(던짐,수침,우침등) [상담자:")},
        {QStringLiteral("48"), QStringLiteral("화물의 사취 [상담자:")},
    };
    p.claimHandler = true;
    p.claimAmountAndBranch = false;
    return p;
}

ClaimPolicy ClaimPolicy::progressInquiry() {
    // Built from the tracking screen's policy, so all of its texts except 41 and 48 are shared.
    ClaimPolicy p = trackingScreen();
    p.origin = QStringLiteral("LI5128");
    // Unlike the tracking screen, an empty or unknown progress does not trigger.
    p.triggers = [](const QString& cssgbn) { return cssgbn == QLatin1String("2"); };
    // The desk names these two complaints as its own staff record them.
    p.texts[QStringLiteral("41")] = QStringLiteral("지사 전화 미수신 [상담자:");
    p.texts[QStringLiteral("48")] = QStringLiteral("고객 컴플레인 처리 태만 [상담자:");
    p.claimHandler = false;
    p.claimAmountAndBranch = true;
    return p;
}

// An ENDDAT of only spaces counts as unset, and CLIEND matches y or Y after trimming.
bool IsClosedClaim(const QString& enddat, const QString& cliend) {
    return !enddat.trimmed().isEmpty() || cliend.trimmed().toUpper() == QLatin1String("Y");
}

ClaimBookkeeping::ClaimBookkeeping(RemoteConnection& db, ClaimPolicy policy, const QString& duncde,
                                   const QString& adddat, const QString& cuscde)
    : m_db(db), m_policy(std::move(policy)), m_duncde(duncde), m_adddat(adddat), m_cuscde(cuscde) {}

// With no L118 row, exists stays false, so closed() is false as well.
ClaimState ClaimBookkeeping::ReadClaim(RemoteConnection& db, const QString& duncde) {
    OpenedQuery q(db, QStringLiteral("SELECT ENDDAT, CLIEND FROM L118 WHERE DUNCDE = ?"), {duncde});
    ClaimState state;
    if (!q.hasRow()) return state;
    state.exists = true;
    state.ENDDAT = q.field(0).asString();
    state.CLIEND = q.field(1).asString();
    return state;
}

void ClaimBookkeeping::AfterSave(const std::optional<CsLine>& before, const CsLine& after,
                                 bool isLast) {
    // An empty triggers function counts as not triggering and is never called.
    if (!isLast || !m_policy.triggers || !m_policy.triggers(after.CSSGBN)) return;
    const QString code = after.CSSCDE;
    // Complaint codes count only when the policy has a text for them, so an unlisted code starting
    // with 4 falls through to Undo like any other type.
    if (IsClaimType(code) || (code.startsWith(u'4') && m_policy.texts.contains(code))) {
        Apply(after, after.CSSDAT, m_policy.claimHandler);
        return;
    }
    // For a new line the previous type is empty, which Undo ignores; amounts stay as they are
    // because the line still exists.
    Undo(before ? before->CSSCDE : QString(), after, false);
}

void ClaimBookkeeping::AfterDelete(const CsLine& deleted, const std::optional<CsLine>& above,
                                   bool isLast) {
    if (!isLast) return;
    // The deleted line's own type is undone, and the waybill's CLIAMT and REMARK are reset.
    Undo(deleted.CSSCDE, deleted, true);
    // The line above is the latest now; a completed one applies its type again, dated as the
    // deleted line was. The handler stays as it is.
    if (!above || above->CSSGBN != QLatin1String("2")) return;
    const QString code = above->CSSCDE;
    if (IsClaimType(code) || (code.startsWith(u'4') && m_policy.texts.contains(code)))
        Apply(*above, deleted.CSSDAT, false);
}

// Claim and complaint types take separate paths: a complaint only replaces the penalty row and
// leaves the waybill, assignment, claim and handler untouched.
void ClaimBookkeeping::Apply(const CsLine& line, const QString& jupdat, bool withHandler) {
    const QString& code = line.CSSCDE;
    if (code.startsWith(u'4')) {
        ReplacePenalty(line, jupdat);
        return;
    }
    const std::optional<QString> state = deliveryStateOf(code);
    // For the plain claim the state is none, so SetWaybill leaves BAECDE alone and no assignment
    // is written; loss and damage set 03 or 04 in both tables.
    SetWaybill(state, line, false);
    if (state) SetAssignment(*state);
    ReplaceClaim(line, jupdat);
    if (withHandler) KeepHandler(line.CLISAB);
}

// Undoing loss or damage clears BAECDE to an empty text in L111 and L222, while undoing a plain
// claim leaves it; both then remove the claim row. Any previous type starting with 4 removes the
// penalty, whether the policy lists it or not. Any other type, including an empty one, does
// nothing.
void ClaimBookkeeping::Undo(const QString& previous, const CsLine& line, bool resetAmounts) {
    if (IsClaimType(previous)) {
        const bool hadState = deliveryStateOf(previous).has_value();
        SetWaybill(hadState ? std::optional<QString>(QString()) : std::nullopt, line, resetAmounts);
        if (hadState) SetAssignment(QString());
        RemoveClaim();
    } else if (previous.startsWith(u'4')) {
        RemovePenalty();
    }
}

// The placeholders and params grow together, so their order must match. With BAECDE 03 and no
// reset, the statement has four placeholders, bound to CSSGBN, CSSCDE, 03 and m_duncde.
void ClaimBookkeeping::SetWaybill(const std::optional<QString>& baecde, const CsLine& line,
                                  bool resetAmounts) {
    QString sql = QStringLiteral("UPDATE L111 SET CSSGBN = ?, CSSCDE = ?");
    QList<SqlValue> params{line.CSSGBN, line.CSSCDE};
    if (baecde) {
        sql += QStringLiteral(", BAECDE = ?");
        params << *baecde;
    }
    if (resetAmounts) sql += QStringLiteral(", CLIAMT = 0, REMARK = ''");
    sql += QStringLiteral(" WHERE DUNCDE = ?");
    params << m_duncde;
    m_db.execute(sql, params);
}

void ClaimBookkeeping::SetAssignment(const QString& baecde) {
    m_db.execute(QStringLiteral("UPDATE L222 SET BAECDE = ? WHERE DUNCDE = ? AND ADDDAT = ?"),
                 {baecde, m_duncde, m_adddat});
}

// A missing row counts as open, so the caller goes on to write or delete.
bool ClaimBookkeeping::RowClosed(const char* table) {
    // table is one of the two claim tables named in this file, never data.
    OpenedQuery q(
        m_db,
        QStringLiteral("SELECT ENDDAT, CLIEND FROM %1 WHERE DUNCDE = ?").arg(QLatin1String(table)),
        {m_duncde});
    return q.hasRow() && IsClosedClaim(q.field(0).asString(), q.field(1).asString());
}

QString ClaimBookkeeping::Text(const CsLine& line) const {
    // A type without a text gives just the name and the closing bracket.
    return m_policy.texts.value(line.CSSCDE) + line.KORNME + u']';
}

// REPLACE overwrites an open claim row whole, so CLIHAP and CLIEND start over at 0 and an empty
// text each time.
void ClaimBookkeeping::ReplaceClaim(const CsLine& line, const QString& jupdat) {
    if (RowClosed("L118")) return;
    QString columns = QStringLiteral("DUNCDE, CUSCDE, JUPDAT, CLIHAP, CLILST, CLIEND");
    QString marks = QStringLiteral("?, ?, ?, 0, ?, ''");
    QList<SqlValue> params{m_duncde, m_cuscde, jupdat, Text(line)};
    // Only a policy with claimAmountAndBranch adds these columns, and the added marks and params
    // keep the same order.
    if (m_policy.claimAmountAndBranch) {
        columns += QStringLiteral(", CLIAMT, SABUNN");
        marks += QStringLiteral(", 0, ?");
        params << line.CLISAB;
    }
    m_db.execute(QStringLiteral("REPLACE INTO L118 (%1) VALUES (%2)").arg(columns, marks), params);
}

void ClaimBookkeeping::KeepHandler(const QString& clisab) {
    const std::optional<QString> count =
        firstText(m_db, QStringLiteral("SELECT COUNT(*) FROM L131 WHERE DUNCDE = ?"), {m_duncde});
    // A missing count is read as zero handlers, which leads to an insert.
    const int handlers = count ? count->toInt() : 0;
    // Several handlers were set by hand; the line does not choose among them.
    if (handlers == 0)
        m_db.execute(QStringLiteral("INSERT INTO L131 (DUNCDE, DUNSER, CLMSAB) VALUES (?, 1, ?)"),
                     {m_duncde, clisab});
    else if (handlers == 1)
        m_db.execute(QStringLiteral("UPDATE L131 SET CLMSAB = ? WHERE DUNCDE = ?"),
                     {clisab, m_duncde});
}

void ClaimBookkeeping::RemoveClaim() {
    if (RowClosed("L118")) return;
    m_db.execute(QStringLiteral("DELETE FROM L118 WHERE DUNCDE = ?"), {m_duncde});
}

void ClaimBookkeeping::ReplacePenalty(const CsLine& line, const QString& jupdat) {
    const std::optional<QString> remar3 = firstText(
        m_db, QStringLiteral("SELECT REMAR3 FROM J104 WHERE JOBCDE = 'C-032' AND CDEKEY = ?"),
        {line.CSSCDE});
    // A missing J104 row, or REMAR3 text that Decimal::parse rejects, gives no amount.
    const std::optional<Decimal> amount =
        remar3 ? Decimal::parse(remar3->trimmed()) : std::optional<Decimal>();
    if (!amount) {
        // A type without an amount charges nothing; the line itself stays saved.
        const QString note = QStringLiteral("%1: no penalty amount for type %2, %3 not charged")
                                 .arg(m_policy.origin, line.CSSCDE, m_duncde);
        m_notes << note;
        qInfo().noquote() << note;
        return;
    }
    // Checked after the amount, so a type with no amount is noted even when the penalty row is
    // closed.
    if (RowClosed("G302")) return;
    m_db.execute(QStringLiteral("REPLACE INTO G302 (ADDDAT, DUNCDE, JUPDAT, CLILST, CSSCDE, "
                                "CLIAMT) VALUES (?, ?, ?, ?, ?, ?)"),
                 {m_adddat, m_duncde, jupdat, Text(line), line.CSSCDE, amount->toSqlValue()});
}

void ClaimBookkeeping::RemovePenalty() {
    // A closed penalty row is kept; otherwise every G302 row with this DUNCDE is deleted.
    if (RowClosed("G302")) return;
    m_db.execute(QStringLiteral("DELETE FROM G302 WHERE DUNCDE = ?"), {m_duncde});
}
