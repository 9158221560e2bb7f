#pragma once

// The claim state of a waybill follows its latest customer-service line: loss (12) and damage
// (13) set the delivery state of the waybill and its assignment and open a claim (L118) with its
// handler (L131), a plain claim (20) opens a claim, complaint types (40 to 48) charge a penalty
// to the branch (G302), and changing or deleting that line undoes what it did. A claim or penalty
// that is closed is never replaced or removed.
//
// The tracking screen and the C/S progress inquiry keep the same rules; what differs between
// them is their policy. The bookkeeping runs its statements on the caller's connection and
// raises DataError on a failure: the caller holds the transaction, so a line is saved with its
// bookkeeping or not at all.

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class RemoteConnection;

// What the bookkeeping reads of a line.
struct CsLine {
    QString CSSGBN; // progress: "1" in progress, "2" completed
    QString CSSCDE; // consultation type
    QString CSSDAT; // inquiry date, the claim date
    QString KORNME; // name of the entering agency, completes the texts
    QString CLISAB; // claim branch
};

// What differs between the screens that keep the claim state.
struct ClaimPolicy {
    QString origin; // the screen, named in the log
    // The progress of the saved latest line that runs the bookkeeping.
    std::function<bool(const QString& cssgbn)> triggers;
    // Claim and reason texts by consultation type, completed by the name and "]".
    QMap<QString, QString> texts;
    bool claimHandler = true;          // the claim's handler is kept in L131
    bool claimAmountAndBranch = false; // the claim row also gets CLIAMT 0 and the claim branch

    // The tracking screen's: every progress but "1", the handler kept.
    static ClaimPolicy trackingScreen();
    // The C/S progress inquiry's: completed lines only, no handler, the claim row carrying
    // amount 0 and the claim branch, its own texts for 41 and 48.
    static ClaimPolicy progressInquiry();
};

// The types that open a claim: loss 12, damage 13, the plain claim 20.
bool IsClaimType(const QString& code);

// A claim or penalty row is closed once its ENDDAT is set or its CLIEND is "Y" in either case.
bool IsClosedClaim(const QString& enddat, const QString& cliend);

// The waybill's claim as L118 holds it; none when the waybill has no claim.
struct ClaimState {
    bool exists = false;
    QString ENDDAT;
    QString CLIEND;
    bool closed() const { return exists && IsClosedClaim(ENDDAT, CLIEND); }
};

class ClaimBookkeeping {
public:
    ClaimBookkeeping(RemoteConnection& db, ClaimPolicy policy, const QString& duncde,
                     const QString& adddat, const QString& cuscde);

    static ClaimState ReadClaim(RemoteConnection& db, const QString& duncde);

    // A line was saved: before is the line as it was stored (none for a new line), after as it
    // is now. Only the latest line of a progress the policy names changes the claim state.
    void AfterSave(const std::optional<CsLine>& before, const CsLine& after, bool isLast);
    // The latest line was deleted: what it did is undone, and a completed line above it applies
    // its own type again. Any other line changes nothing.
    void AfterDelete(const CsLine& deleted, const std::optional<CsLine>& above, bool isLast);

    // What was left undone on purpose, for the log: a penalty type without an amount.
    const QStringList& notes() const { return m_notes; }

private:
    // The type's effect; the handler only when asked. jupdat is the claim and penalty date.
    void Apply(const CsLine& line, const QString& jupdat, bool withHandler);
    // Undoes a previous type for a line that now has another one; resetAmounts also empties
    // the waybill's CLIAMT and REMARK (a deleted line).
    void Undo(const QString& previous, const CsLine& line, bool resetAmounts);
    void SetWaybill(const std::optional<QString>& baecde, const CsLine& line, bool resetAmounts);
    void SetAssignment(const QString& baecde);
    void ReplaceClaim(const CsLine& line, const QString& jupdat);
    void KeepHandler(const QString& clisab);
    void RemoveClaim();
    void ReplacePenalty(const CsLine& line, const QString& jupdat);
    void RemovePenalty();
    bool RowClosed(const char* table);
    QString Text(const CsLine& line) const;

    RemoteConnection& m_db;
    ClaimPolicy m_policy;
    QString m_duncde;
    QString m_adddat;
    QString m_cuscde;
    QStringList m_notes;
};
