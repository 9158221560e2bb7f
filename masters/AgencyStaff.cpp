#include "masters/AgencyStaff.h"

#include "masters/FirstValue.h"
#include "masters/WholeOrNothing.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/UserSession.h"

#include <optional>

namespace AgencyStaff {

using Masters::countOf;
using Masters::firstValue;

namespace {

// The titles a refused start or leaving date is told by.
const QString kStartTitle = QStringLiteral("입사일자");
const QString kEndTitle = QStringLiteral("퇴사일자");

Outcome refused(const QString& message, const QString& focus = QString()) {
    return {.message = message, .focus = focus};
}

// The agency's next placeholder: "A" and the greatest five characters after an "A" plus 1.
QString nextPlaceholder(RemoteConnection& db, const QString& agency) {
    const QString greatest =
        firstValue(db,
                   QStringLiteral("SELECT MAX(SUBSTRING(SABTEL, 2, 5)) FROM G101 "
                                  "WHERE SABUNN = ? AND LEFT(SABTEL, 1) = 'A'"),
                   {agency});
    if (greatest.isEmpty()) return QStringLiteral("A00001");
    return u'A' + QString::number(greatest.toInt() + 1).rightJustified(5, u'0');
}

// The year's code is the greatest of every agency plus 1, and rows of two agencies never share a
// key: one save draws at a time, from its draw until its row is committed, under a named lock
// of its server session (the server lets it go with a session that ends). Nothing waits for the
// user while it is held, so a save that cannot have it within a few seconds is refused rather
// than leave its window frozen.
class CodeDrawing {
public:
    explicit CodeDrawing(RemoteConnection& db) : m_db(db) {
        m_held = firstValue(db, QStringLiteral("SELECT GET_LOCK(?, ?)"),
                            {kLockName, kWaitSeconds}) == QLatin1String("1");
    }
    ~CodeDrawing() {
        if (!m_held) return;
        try {
            m_db.execute(QStringLiteral("SELECT RELEASE_LOCK(?)"), {kLockName});
        } catch (const DataError&) {
        }
    }
    CodeDrawing(const CodeDrawing&) = delete;
    CodeDrawing& operator=(const CodeDrawing&) = delete;
    bool held() const { return m_held; }

private:
    static inline const QString kLockName = QStringLiteral("G101.SABUN1");
    static constexpr int kWaitSeconds = 5;
    RemoteConnection& m_db;
    bool m_held = false;
};

// The agency under which the member to update is stored: a branch user's own whatever the
// record says, for the head office the one the record was loaded with.
QString keyAgency(const Session& session, const Loaded& loaded) {
    return session.branch ? session.agency : loaded.agency;
}

void writeRow(RemoteConnection& db, const Member& m, const QString& oldAgency, bool insert) {
    const QList<SqlValue> values = {m.agency,  m.agencyName, m.name,    m.phone,
                                    m.grade,   m.resident,   m.mobile,  m.zip,
                                    m.address, m.startDate,  m.endDate, m.stamp};
    if (insert) {
        db.execute(QStringLiteral("INSERT INTO G101 (SABUNN, KORNM1, KORNME, SABTEL, JIKGUP, "
                                  "SABJUU, MODTEL, SABZIP, SABADD, STRDAT, ENDDAT, ENTTME, "
                                  "SABUN1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values + QList<SqlValue>{m.code});
        return;
    }
    db.execute(QStringLiteral("UPDATE G101 SET SABUNN = ?, KORNM1 = ?, KORNME = ?, SABTEL = ?, "
                              "JIKGUP = ?, SABJUU = ?, MODTEL = ?, SABZIP = ?, SABADD = ?, "
                              "STRDAT = ?, ENDDAT = ?, ENTTME = ? WHERE SABUNN = ? AND SABUN1 = ?"),
               values + QList<SqlValue>{oldAgency, m.code});
}

} // namespace

bool isBranchUser(const QString& kind, const QString& subKind) {
    return kind == UserKind::Branch || subKind == UserKind::BranchEmployee;
}

Agency agencyOf(const Session& session, const Agency& typed) {
    if (session.branch) return {.code = session.agency, .name = session.agencyName};
    return {.code = typed.code.trimmed(), .name = typed.name};
}

Staff::Statement listStatement(const Session& session, const QString& agency, const QString& name) {
    Staff::Statement st;
    st.sql =
        QStringLiteral("SELECT 0 AS COLCNT, A.*, B.CDENME AS JIKNME, C.KORNME AS GIINME "
                       "FROM G101 A "
                       "LEFT OUTER JOIN J104 B ON (B.JOBCDE = 'I-011' AND B.CDEKEY = A.JIKGUP) "
                       "LEFT OUTER JOIN L101 C ON C.SABUNN = A.SABUNN "
                       "WHERE LEFT(A.SABUN1, 1) <> ? AND (A.ENDDAT = '' OR A.ENDDAT IS NULL)");
    st.params << kMirrorCodeStart;
    const QString code = agencyOf(session, {.code = agency}).code;
    if (session.branch || !code.isEmpty()) {
        st.sql += QStringLiteral(" AND A.SABUNN = ?");
        st.params << code;
    }
    if (!name.isEmpty()) {
        st.sql += QStringLiteral(" AND LOCATE(?, A.KORNME) > 0");
        st.params << name;
    }
    return st;
}

QDate serverDay(RemoteConnection& db) {
    return QDate::fromString(firstValue(db, QStringLiteral("SELECT DATE_FORMAT(NOW(), '%Y%m%d')")),
                             QStringLiteral("yyyyMMdd"));
}

QString codePrefix(const QDate& day) {
    return u'3' + day.toString(QStringLiteral("yy"));
}

Staff::Proposal proposeCode(RemoteConnection& db, const QDate& day) {
    return Staff::nextCode(db, QStringLiteral("G101"), QStringLiteral("SABUN1"), codePrefix(day));
}

Outcome save(RemoteConnection& db, const Session& session, Member member, const Loaded& loaded,
             bool insert, const Validation& validate) {
    member.zip.remove(u'-');
    const Agency agency = agencyOf(session, {.code = member.agency, .name = member.agencyName});
    if (agency.name.isEmpty()) return refused(kAgencyMissing, QStringLiteral("GIISAA"));
    member.agency = agency.code;
    member.agencyName = agency.name;
    if (member.name.size() > 10) return refused(kNameTooLong, QStringLiteral("KORNME"));
    if (member.name.isEmpty()) return refused(kNameMissing, QStringLiteral("KORNME"));
    if (const QString m = TypedDateRefusal(member.startDate, kStartTitle); !m.isEmpty())
        return refused(m, QStringLiteral("STRDAT"));
    if (const QString m = TypedDateRefusal(member.endDate, kEndTitle); !m.isEmpty())
        return refused(m, QStringLiteral("ENDDAT"));
    const QString stored = keyAgency(session, loaded);
    // The screen's check may ask the user: it sees the member as it will be written, with the
    // code and a leaver's placeholder as they stand now, before any lock or transaction. Both are
    // drawn again below, where no other save can come between.
    if (validate) {
        Member checked = member;
        try {
            if (!checked.endDate.isEmpty()) checked.phone = nextPlaceholder(db, checked.agency);
            if (insert) {
                const Staff::Proposal code = proposeCode(db, serverDay(db));
                if (code.code.isEmpty()) return refused(code.message);
                checked.code = code.code;
            }
        } catch (const DataError&) {
            return refused(kNotCompleted);
        }
        if (!validate(checked)) return Outcome{};
    }
    std::optional<CodeDrawing> drawing;
    if (insert) {
        try {
            drawing.emplace(db);
        } catch (const DataError&) {
            return refused(kNotCompleted);
        }
        if (!drawing->held()) return refused(kCodeBusy);
    }
    return WholeOrNothing<Outcome>(db, [&] {
        // Another agency's member is none of a branch user's: not found, and nothing written.
        if (!insert &&
            countOf(db, QStringLiteral("SELECT COUNT(*) FROM G101 WHERE SABUNN = ? AND SABUN1 = ?"),
                    {stored, member.code}) == 0)
            return refused(kMemberNotFound);
        if (!member.endDate.isEmpty()) member.phone = nextPlaceholder(db, member.agency);
        if (member.phone != loaded.phone &&
            countOf(db, QStringLiteral("SELECT COUNT(*) FROM G101 WHERE SABUNN = ? AND SABTEL = ?"),
                    {member.agency, member.phone}) > 0)
            return refused(kPhoneTaken, QStringLiteral("SABTEL"));
        if (insert) {
            const Staff::Proposal code = proposeCode(db, serverDay(db));
            if (code.code.isEmpty()) return refused(code.message);
            member.code = code.code;
        }
        member.stamp =
            firstValue(db, QStringLiteral("SELECT DATE_FORMAT(NOW(), '%Y%m%d %H:%i:%s')"));
        writeRow(db, member, stored, insert);
        // An update that met no row saved nothing.
        if (countOf(db, QStringLiteral("SELECT COUNT(*) FROM G101 WHERE SABUNN = ? AND SABUN1 = ?"),
                    {member.agency, member.code}) == 0)
            return refused(kNotCompleted);
        return Outcome{.done = true, .member = member};
    });
}

Outcome remove(RemoteConnection& db, const Session& session, const QString& agency,
               const QString& code) {
    if (session.branch) return {};
    return WholeOrNothing<Outcome>(db, [&] {
        db.execute(QStringLiteral("DELETE FROM G101 WHERE SABUNN = ? AND SABUN1 = ?"),
                   {agency, code});
        return Outcome{.done = true};
    });
}

} // namespace AgencyStaff
