// Agency staff without widgets against the real data server: the code of the year whichever
// agency holds it, the save's checks in order, the leavers' placeholders per agency, the scanner
// phone checked only when changed, the branch user's own agency and no delete, the mirror rows
// never listed, and a failed write that leaves the row and its stamp as they were. Test staff are
// named "시험55..".

#include "masters/AgencyStaff.h"
#include "tests/support/RulesEnvironment.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Tests AgencyStaff's pure rules and then its saves, deletes, code proposals and lists against the
// data server. The AgencyStaffDb fixture puts G101 rows in directly through admin(), calls
// AgencyStaff through the client connection db(), and reads columns back to prove what a call
// wrote or left alone. Test rows carry a 시험55 name or a 399 code, and clear() deletes both kinds,
// together with the two refusal triggers, before and after each test. The last three tests start
// worker processes or a second connection so that saves meet on the code lock.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

const QString kHaeundae = QStringLiteral("41000001");
const QString kGangnam = QStringLiteral("22600006");
// A default Session serves as the head office here: in these tests it saves any agency's staff and
// may delete.
const AgencyStaff::Session kHeadOffice;
const AgencyStaff::Session kBranch{
    .branch = true, .agency = kHaeundae, .agencyName = QStringLiteral("해운대대리점")};

// The texts are compared exactly, trailing spaces and doubled periods included, because the save
// tests below expect these same strings.
TEST(AgencyStaff, Messages) {
    struct Case {
        QString actual, expected;
    };
    const Case cases[] = {
        {AgencyStaff::kAgencyMissing, QStringLiteral("조회 영역의 지사 코드를 입력하여 주세요. ")},
        {AgencyStaff::kNameTooLong, QStringLiteral("글자크기는 10자를 넘을수 없습니다. ")},
        {AgencyStaff::kNameMissing, QStringLiteral("사원명을 입력하세요 ")},
        {AgencyStaff::kPhoneTaken, QStringLiteral("중복된 스캔폰 번호 입니다..")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// The prefix is "3" followed by the last two digits of the year, zero-padded: 2026 gives "326" and
// 2009 gives "309", not "39".
TEST(AgencyStaff, PrefixIsThreeAndTheYearsLastTwoDigits) {
    EXPECT_EQ(AgencyStaff::codePrefix(QDate(2026, 12, 31)), QStringLiteral("326"));
    EXPECT_EQ(AgencyStaff::codePrefix(QDate(2030, 1, 1)), QStringLiteral("330"));
    EXPECT_EQ(AgencyStaff::codePrefix(QDate(2009, 6, 1)), QStringLiteral("309"));
}

// The first argument is the user's kind and the second its sub kind. A 지사 kind is a branch user
// whatever its sub kind, and a 지사사원 sub kind makes any kind one. A plain 사원 or 슈퍼 without that sub
// kind is not.
TEST(AgencyStaff, BranchUsersAreTheBranchKindAndItsStaffSubKind) {
    EXPECT_TRUE(AgencyStaff::isBranchUser(QStringLiteral("지사"), QString()));
    EXPECT_TRUE(AgencyStaff::isBranchUser(QStringLiteral("지사"), QStringLiteral("지사사원")));
    EXPECT_TRUE(AgencyStaff::isBranchUser(QStringLiteral("사원"), QStringLiteral("지사사원")));
    EXPECT_FALSE(AgencyStaff::isBranchUser(QStringLiteral("사원"), QString()));
    EXPECT_FALSE(AgencyStaff::isBranchUser(QStringLiteral("슈퍼"), QString()));
}

class AgencyStaffDb : public ::testing::Test {
protected:
    // Clearing first also removes rows and triggers that a crashed earlier run left behind.
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        // The triggers go first so that no later test's insert or update is refused by a trigger
        // that a failed AFailedWriteLeavesTheRowAndItsStamp left in place.
        admin().execute(QStringLiteral("DROP TRIGGER IF EXISTS T55_G101_REFUSE_UPDATE"));
        admin().execute(QStringLiteral("DROP TRIGGER IF EXISTS T55_G101_REFUSE_INSERT"));
        // Either mark removes a row, so rows renamed during a test (e.g. 시험55저장) and rows coded in
        // the year 2099 are both caught.
        admin().execute(QStringLiteral("DELETE FROM G101 WHERE KORNME LIKE '시험55%' OR "
                                       "SABUN1 LIKE '399%'"));
    }
    // A staff member of the agency put in directly, under a code of the year 2099.
    static void add(const QString& agency, const QString& code, const QString& phone,
                    const QString& end = QString()) {
        // The stamp is fixed at 2020 so a test can tell whether a save rewrote it. The name is
        // 시험55 plus the code's last two digits, e.g. 39900051 gives 시험5551, which the branch test
        // compares against.
        admin().execute(QStringLiteral("INSERT INTO G101 (SABUNN, SABUN1, KORNME, SABTEL, ENDDAT, "
                                       "ENTTME) VALUES (?, ?, ?, ?, ?, '20200101 00:00:00')"),
                        {agency, code, QStringLiteral("시험55") + code.right(2), phone, end});
    }
    static QString field(const QString& code, const char* column) {
        const ExecResult r = admin().execute(
            QStringLiteral("SELECT %1 FROM G101 WHERE SABUN1 = ?").arg(QLatin1String(column)),
            {code});
        // An empty string stands both for a missing row and for an empty value.
        return r.firstSet()->rowCount ? r.firstSet()->cell(0, 0) : QString();
    }
    // The where text is appended as written, and its ? marks are bound from params in order.
    static int count(const QString& where, const QList<SqlValue>& params = {}) {
        return admin()
            .execute(QStringLiteral("SELECT COUNT(*) FROM G101 WHERE ") + where, params)
            .firstSet()
            ->cell(0, 0)
            .toInt();
    }
    // Runs the list exactly as the screen builds it, over the client connection, and returns the
    // SABUN1 column in the statement's row order.
    static QStringList listed(const AgencyStaff::Session& session, const QString& agency,
                              const QString& name = QString()) {
        const Staff::Statement st = AgencyStaff::listStatement(session, agency, name);
        const ExecResult r = db().execute(st.sql, st.params);
        const ResultSet* rs = r.firstSet();
        QStringList codes;
        for (int row = 0; row < rs->rowCount; ++row)
            codes << rs->cell(row, rs->columnIndex(QStringLiteral("SABUN1")));
        return codes;
    }
    static AgencyStaff::Member member(const QString& agency, const QString& name,
                                      const QString& phone = QString()) {
        // The zip is typed with its hyphen; AnInsertTakesTheServersYearAndStamp expects it stored
        // as 612020.
        return {.agency = agency,
                .agencyName = QStringLiteral("시험대리점"),
                .name = name,
                .phone = phone,
                .zip = QStringLiteral("612-020")};
    }
    static AgencyStaff::Outcome insert(const AgencyStaff::Member& m,
                                       const AgencyStaff::Session& session = kHeadOffice) {
        // An empty Loaded and true mark a new row, so save draws a code for it.
        return AgencyStaff::save(db(), session, m, {}, true);
    }
    // Saves the directly added staff member with the changes made to its row as stored.
    static AgencyStaff::Outcome edit(const QString& code,
                                     const std::function<void(AgencyStaff::Member&)>& change,
                                     const AgencyStaff::Session& session = kHeadOffice) {
        // Agency, name and phone come from the stored row, while agencyName and zip are the fixed
        // values from member().
        AgencyStaff::Member m =
            member(field(code, "SABUNN"), field(code, "KORNME"), field(code, "SABTEL"));
        m.code = code;
        // Loaded keeps the agency and phone as read, before change runs, so save can tell which of
        // them the edit changed.
        const AgencyStaff::Loaded loaded{.agency = m.agency, .phone = m.phone};
        change(m);
        return AgencyStaff::save(db(), session, m, loaded, false);
    }
};

// The cases share one table state and build on each other. After 39900007 the next is 39900008; a
// smaller 39900003 in another agency leaves it at 8; a non-numeric 399ABC is ignored; 39999999
// leaves no serial, so the code is empty and the message is set.
TEST_F(AgencyStaffDb, TheYearsCodeRunsAcrossAgencies) {
    struct Case {
        const char* what;
        QString agency, code; // put in before the proposal; none when empty
        QString expected, message;
    };
    const Case cases[] = {
        {"the year without a code", {}, {}, QStringLiteral("39900001"), {}},
        {"another agency's code",
         kGangnam,
         QStringLiteral("39900007"),
         QStringLiteral("39900008"),
         {}},
        {"the greatest whichever agency",
         kHaeundae,
         QStringLiteral("39900003"),
         QStringLiteral("39900008"),
         {}},
        {"a code that is no serial",
         kHaeundae,
         QStringLiteral("399ABC"),
         QStringLiteral("39900008"),
         {}},
        {"the last serial taken", kHaeundae, QStringLiteral("39999999"), QString(),
         QStringLiteral("사번이 모두 사용되었습니다.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.code.isEmpty()) add(c.agency, c.code, c.code);
        // A 2099 date gives prefix 399, so only this test's rows take part.
        const Staff::Proposal p = AgencyStaff::proposeCode(db(), QDate(2099, 4, 1));
        EXPECT_EQ(p.code, c.expected);
        EXPECT_EQ(p.message, c.message);
    }
}

TEST_F(AgencyStaffDb, AnInsertTakesTheServersYearAndStamp) {
    // The server's day, not the client's clock, decides the code's year and the stamp's date.
    const QDate today = AgencyStaff::serverDay(db());
    ASSERT_TRUE(today.isValid());
    const AgencyStaff::Outcome first = insert(member(kHaeundae, QStringLiteral("시험55가")));
    ASSERT_TRUE(first.done) << first.message.toStdString();
    const QString code = first.member.code;
    EXPECT_TRUE(code.startsWith(AgencyStaff::codePrefix(today))) << code.toStdString();
    // No code of the same year is greater than the new one, so the insert took the greatest serial
    // plus one.
    EXPECT_EQ(count(QStringLiteral("LEFT(SABUN1, 3) = ? AND SABUN1 > ?"),
                    {AgencyStaff::codePrefix(today), code}),
              0)
        << "the greatest of the year";
    // KORNM1 receives the member's agencyName.
    EXPECT_EQ(field(code, "KORNM1"), QStringLiteral("시험대리점"));
    EXPECT_EQ(field(code, "SABZIP"), QStringLiteral("612020"));
    const QString stamp = field(code, "ENTTME");
    EXPECT_EQ(stamp, first.member.stamp);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{8} \\d{2}:\\d{2}:\\d{2}$")).match(stamp).hasMatch())
        << stamp.toStdString();
    EXPECT_TRUE(stamp.startsWith(today.toString(QStringLiteral("yyyyMMdd"))));

    const AgencyStaff::Outcome second = insert(member(kGangnam, QStringLiteral("시험55나")));
    ASSERT_TRUE(second.done);
    // An insert for another agency still takes the very next number, because serials run across
    // agencies.
    EXPECT_EQ(second.member.code.toLongLong(), code.toLongLong() + 1);
}

// Each case breaks one rule while the rules checked before it pass, so the message and focus show
// which check comes first and which column the screen should focus.
TEST_F(AgencyStaffDb, RefusalsComeInOrderAndWriteNothing) {
    struct Case {
        const char* what;
        AgencyStaff::Member member;
        QString message, focus;
    };
    // The name has eleven characters and the agency name is empty. The agency message wins, so the
    // agency check runs before the length check.
    AgencyStaff::Member noAgency = member(kHaeundae, QStringLiteral("가나다라마바사아자차카"));
    noAgency.agencyName.clear();
    // Dates as typed: a day the calendar lacks, a part date, the 29th of a common February.
    const auto dated = [](const char* start, const char* end) {
        AgencyStaff::Member m = member(kHaeundae, QStringLiteral("시험55가"), QStringLiteral("7"));
        m.startDate = QString::fromLatin1(start);
        m.endDate = QString::fromLatin1(end);
        return m;
    };
    // "no name" also uses 101, the phone that the last case shows is taken in this agency, yet the
    // name message wins: names are checked before phones.
    const Case cases[] = {
        {"no agency chosen", noAgency, QStringLiteral("조회 영역의 지사 코드를 입력하여 주세요. "),
         QStringLiteral("GIISAA")},
        {"eleven characters", member(kHaeundae, QStringLiteral("시험55가나다라마바사")),
         QStringLiteral("글자크기는 10자를 넘을수 없습니다. "), QStringLiteral("KORNME")},
        {"no name", member(kHaeundae, QString(), QStringLiteral("101")),
         QStringLiteral("사원명을 입력하세요 "), QStringLiteral("KORNME")},
        {"a start day the calendar lacks", dated("30005000", ""),
         QStringLiteral("입사일자를 바르게 입력하여 주세요."), QStringLiteral("STRDAT")},
        {"a part start date", dated("2024", ""),
         QStringLiteral("입사일자를 바르게 입력하여 주세요."), QStringLiteral("STRDAT")},
        {"a leaving day the calendar lacks", dated("20240102", "20230229"),
         QStringLiteral("퇴사일자를 바르게 입력하여 주세요."), QStringLiteral("ENDDAT")},
        {"a phone of the agency",
         member(kHaeundae, QStringLiteral("시험55가"), QStringLiteral("101")),
         QStringLiteral("중복된 스캔폰 번호 입니다.."), QStringLiteral("SABTEL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AgencyStaff::Outcome o = insert(c.member);
        EXPECT_FALSE(o.done);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.focus, c.focus);
        // No case leaves a 시험55 row behind, so a refusal writes nothing.
        EXPECT_EQ(count(QStringLiteral("KORNME LIKE '시험55%'")), 0);
    }
    // An edit keeps the stored day and writes nothing either.
    add(kHaeundae, QStringLiteral("39900051"), QStringLiteral("951"));
    const QString stamp = field(QStringLiteral("39900051"), "ENTTME");
    const AgencyStaff::Outcome o = edit(QStringLiteral("39900051"), [](AgencyStaff::Member& m) {
        m.startDate = QStringLiteral("30005000");
    });
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.focus, QStringLiteral("STRDAT"));
    // STRDAT stays empty and the 2020 stamp stays, so a refused edit touches nothing.
    EXPECT_EQ(field(QStringLiteral("39900051"), "STRDAT"), QString());
    EXPECT_EQ(field(QStringLiteral("39900051"), "ENTTME"), stamp);
    // A real day goes through.
    EXPECT_TRUE(edit(QStringLiteral("39900051"), [](AgencyStaff::Member& m) {
                    // The 29th of February of a leap year passes where 20230229 did not.
                    m.startDate = QStringLiteral("20240229");
                }).done);
    EXPECT_EQ(field(QStringLiteral("39900051"), "STRDAT"), QStringLiteral("20240229"));
}

TEST_F(AgencyStaffDb, LeaversGetTheAgencysNextPlaceholder) {
    // The three leavers are edited in order. Gangnam's get A00001 and then A00002, and Haeundae's
    // gets A00002 because that agency already holds A00001.
    add(kGangnam, QStringLiteral("39900011"), QStringLiteral("211"));
    add(kGangnam, QStringLiteral("39900012"), QStringLiteral("212"));
    add(kHaeundae, QStringLiteral("39900013"), QStringLiteral("113"));
    struct Case {
        QString code, placeholder;
    };
    // The Haeundae agency already holds A00001 of a staff member who left.
    const Case cases[] = {{QStringLiteral("39900011"), QStringLiteral("A00001")},
                          {QStringLiteral("39900012"), QStringLiteral("A00002")},
                          {QStringLiteral("39900013"), QStringLiteral("A00002")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const AgencyStaff::Outcome o =
            edit(c.code, [](AgencyStaff::Member& m) { m.endDate = QStringLiteral("20261130"); });
        ASSERT_TRUE(o.done) << o.message.toStdString();
        // On leaving, the phone column is replaced by the agency's next placeholder.
        EXPECT_EQ(field(c.code, "SABTEL"), c.placeholder);
        EXPECT_EQ(field(c.code, "ENDDAT"), QStringLiteral("20261130"));
    }
    // Once its leaving date is stored, the member drops out of the head office list.
    EXPECT_FALSE(listed(kHeadOffice, kGangnam).contains(QStringLiteral("39900011")))
        << "a leaver is no longer listed";
}

TEST_F(AgencyStaffDb, ThePhoneIsCheckedOnlyWhenChangedAndWithinTheAgency) {
    // Two of one agency hold one number already: saving either unchanged is no new clash.
    add(kHaeundae, QStringLiteral("39900021"), QStringLiteral("555"));
    add(kHaeundae, QStringLiteral("39900022"), QStringLiteral("555"));
    // The other cases change it to 101. Gangnam may take it, but 39900022 of Haeundae is refused
    // because Haeundae already holds 101.
    add(kGangnam, QStringLiteral("39900023"), QStringLiteral("223"));
    struct Case {
        const char* what;
        QString code, phone;
        bool done;
    };
    const Case cases[] = {
        {"unchanged", QStringLiteral("39900021"), QStringLiteral("555"), true},
        {"another agency's number", QStringLiteral("39900023"), QStringLiteral("101"), true},
        {"a number of the same agency", QStringLiteral("39900022"), QStringLiteral("101"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AgencyStaff::Outcome o = edit(c.code, [&](AgencyStaff::Member& m) {
            m.phone = c.phone;
            m.name = QStringLiteral("시험55저장");
        });
        EXPECT_EQ(o.done, c.done) << o.message.toStdString();
        EXPECT_EQ(o.message, c.done ? QString() : QStringLiteral("중복된 스캔폰 번호 입니다.."));
        // The new name is stored exactly when the save succeeded, so a refused save writes nothing
        // at all.
        EXPECT_EQ(field(c.code, "KORNME") == QStringLiteral("시험55저장"), c.done);
    }
}

TEST_F(AgencyStaffDb, ABranchUserWorksWithItsOwnAgencyAndDeletesNothing) {
    // The member names Gangnam, but the branch session overrides it: the row is stored under
    // kHaeundae with the session's agencyName.
    const AgencyStaff::Outcome o = insert(member(kGangnam, QStringLiteral("시험55지사")), kBranch);
    ASSERT_TRUE(o.done) << o.message.toStdString();
    EXPECT_EQ(field(o.member.code, "SABUNN"), kHaeundae);
    EXPECT_EQ(field(o.member.code, "KORNM1"), QStringLiteral("해운대대리점"));

    // A branch user asking for Gangnam still gets its own agency: seeded 32500001 appears and the
    // other agency's 32600002 does not. An empty agency gives the same list.
    const QStringList own = listed(kBranch, kGangnam);
    EXPECT_TRUE(own.contains(QStringLiteral("32500001")));
    EXPECT_FALSE(own.contains(QStringLiteral("32600002"))) << "the other agency's staff";
    EXPECT_EQ(listed(kBranch, QString()), own);

    // A branch user's delete is refused with no message, and the row stays. The head office call
    // after it deletes the row.
    const AgencyStaff::Outcome removed =
        AgencyStaff::remove(db(), kBranch, kHaeundae, o.member.code);
    EXPECT_FALSE(removed.done);
    EXPECT_EQ(removed.message, QString());
    EXPECT_EQ(count(QStringLiteral("SABUN1 = ?"), {o.member.code}), 1);

    ASSERT_TRUE(AgencyStaff::remove(db(), kHeadOffice, kHaeundae, o.member.code).done);
    EXPECT_EQ(count(QStringLiteral("SABUN1 = ?"), {o.member.code}), 0);
}

TEST_F(AgencyStaffDb, TheListLeavesOutMirrorRowsAndLeavers) {
    // No code starting with '2' is listed at all. 30100011, a 3-series branch employee, is, and
    // the leaver 32400003 is not.
    const QStringList all = listed(kHeadOffice, QString());
    for (const QString& code : all)
        EXPECT_FALSE(code.startsWith(u'2')) << code.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("32600002")));
    EXPECT_TRUE(all.contains(QStringLiteral("30100011"))) << "a branch employee of the 3-series";
    EXPECT_FALSE(all.contains(QStringLiteral("32400003"))) << "left in 2025";
    // Asking for agency 22500007 lists nothing.
    EXPECT_EQ(listed(kHeadOffice, QStringLiteral("22500007")), QStringList())
        << "the mirror row of the agency-support employee";
    // The name filter within Haeundae leaves exactly one seeded member.
    EXPECT_EQ(listed(kHeadOffice, kHaeundae, QStringLiteral("오세")),
              QStringList{QStringLiteral("32500002")});
}

TEST_F(AgencyStaffDb, AFailedWriteLeavesTheRowAndItsStamp) {
    add(kHaeundae, QStringLiteral("39900031"), QStringLiteral("131"));
    // The triggers refuse any insert or update whose name is 시험55실패 with SQLSTATE 45000, so the
    // save itself fails at the server.
    admin().execute(QStringLiteral(
        "CREATE TRIGGER T55_G101_REFUSE_UPDATE BEFORE UPDATE ON G101 FOR EACH ROW "
        "IF NEW.KORNME = '시험55실패' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
        "END IF"));
    admin().execute(QStringLiteral(
        "CREATE TRIGGER T55_G101_REFUSE_INSERT BEFORE INSERT ON G101 FOR EACH ROW "
        "IF NEW.KORNME = '시험55실패' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
        "END IF"));
    const QString kNotCompleted =
        QStringLiteral("데이타 처리가 완료되지 않았습니다\r관리자에게 문의하여 주세요");

    // The edit also sets a leaving date, which would replace the phone with a placeholder. SABTEL
    // still reads 131 and the stamp is still 2020, so the whole save was undone.
    const AgencyStaff::Outcome edited =
        edit(QStringLiteral("39900031"), [](AgencyStaff::Member& m) {
            m.name = QStringLiteral("시험55실패");
            m.endDate = QStringLiteral("20261201");
        });
    EXPECT_FALSE(edited.done);
    EXPECT_EQ(edited.message, kNotCompleted);
    EXPECT_EQ(field(QStringLiteral("39900031"), "ENTTME"), QStringLiteral("20200101 00:00:00"));
    EXPECT_EQ(field(QStringLiteral("39900031"), "SABTEL"), QStringLiteral("131"));

    const AgencyStaff::Outcome inserted = insert(member(kHaeundae, QStringLiteral("시험55실패")));
    EXPECT_FALSE(inserted.done);
    EXPECT_EQ(inserted.message, kNotCompleted);
    EXPECT_EQ(count(QStringLiteral("KORNME = '시험55실패'")), 0);

    // The screen's own checks refuse with their own message: nothing is written either.
    // They may ask the user, so they run with no lock and no transaction held.
    bool asked = false, free = false;
    // The sixth argument is the screen's check. It gets the member and returns false to refuse,
    // and the save then ends undone with an empty message.
    const AgencyStaff::Outcome unchecked = AgencyStaff::save(
        db(), kHeadOffice, member(kHaeundae, QStringLiteral("시험55검사")), {}, true,
        [&](const AgencyStaff::Member& m) {
            asked = !m.code.isEmpty();
            // The check runs on db() with no transaction open, and IS_USED_LOCK returns NULL (read
            // as "1" here) only while no session holds the code lock G101.SABUN1.
            free = !db().inTransaction() &&
                   admin().execute(QStringLiteral("SELECT IS_USED_LOCK('G101.SABUN1') IS NULL"))
                           .firstSet()
                           ->cell(0, 0) == QLatin1String("1");
            return false;
        });
    EXPECT_TRUE(asked) << "the checks see the code the member gets";
    EXPECT_TRUE(free);
    EXPECT_FALSE(unchecked.done);
    EXPECT_EQ(unchecked.message, QString());
    EXPECT_EQ(count(QStringLiteral("KORNME = '시험55검사'")), 0);
}

TEST_F(AgencyStaffDb, AnEditMovesTheRowByItsOldKey) {
    add(kHaeundae, QStringLiteral("39900041"), QStringLiteral("141"));
    // Changing the agency updates the row found by its code instead of adding one: a single
    // 39900041 row remains, under Gangnam, with a new stamp.
    const AgencyStaff::Outcome o = edit(QStringLiteral("39900041"), [](AgencyStaff::Member& m) {
        m.agency = kGangnam;
        m.agencyName = QStringLiteral("강남대리점");
    });
    ASSERT_TRUE(o.done) << o.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SABUN1 = '39900041'")), 1);
    EXPECT_EQ(field(QStringLiteral("39900041"), "SABUNN"), kGangnam);
    EXPECT_NE(field(QStringLiteral("39900041"), "ENTTME"), QStringLiteral("20200101 00:00:00"));

    // A row deleted meanwhile is not saved.
    admin().execute(QStringLiteral("DELETE FROM G101 WHERE SABUN1 = '39900041'"));
    AgencyStaff::Member gone = member(kGangnam, QStringLiteral("시험55없음"));
    gone.code = QStringLiteral("39900041");
    // An edit of a row that no longer exists is refused, and the save does not insert it again.
    const AgencyStaff::Outcome missing =
        AgencyStaff::save(db(), kHeadOffice, gone, {.agency = kGangnam}, false);
    EXPECT_FALSE(missing.done);
    EXPECT_EQ(count(QStringLiteral("SABUN1 = '39900041'")), 0);
}

// A member saved by a user: a branch user of another agency finds none of its members, the own
// agency's branch user and the head office save it. A refusal writes nothing.
TEST_F(AgencyStaffDb, ABranchUserSavesOnlyItsOwnAgencysMembers) {
    // A branch session bound to Gangnam, while the row belongs to Haeundae.
    const AgencyStaff::Session otherBranch{
        .branch = true, .agency = kGangnam, .agencyName = QStringLiteral("강남대리점")};
    struct Case {
        const char* who;
        AgencyStaff::Session session;
        QString message;
    };
    const Case cases[] = {
        {"a branch user of another agency", otherBranch, AgencyStaff::kMemberNotFound},
        {"the agency's own branch user", kBranch, {}},
        {"the head office", kHeadOffice, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Each case starts again from the freshly added 39900051 row with phone 151 and name
        // 시험5551.
        clear();
        add(kHaeundae, QStringLiteral("39900051"), QStringLiteral("151"));
        const AgencyStaff::Outcome o = edit(
            QStringLiteral("39900051"),
            [](AgencyStaff::Member& m) {
                m.name = QStringLiteral("시험55바뀜");
                m.phone = QStringLiteral("159");
            },
            c.session);
        EXPECT_EQ(o.message, c.message);
        // A save is done exactly when no message is expected. A refused one keeps the agency,
        // name, phone and 2020 stamp.
        EXPECT_EQ(o.done, c.message.isEmpty());
        EXPECT_EQ(field(QStringLiteral("39900051"), "SABUNN"), kHaeundae);
        EXPECT_EQ(field(QStringLiteral("39900051"), "KORNME"),
                  c.message.isEmpty() ? QStringLiteral("시험55바뀜") : QStringLiteral("시험5551"));
        EXPECT_EQ(field(QStringLiteral("39900051"), "SABTEL"),
                  c.message.isEmpty() ? QStringLiteral("159") : QStringLiteral("151"));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(field(QStringLiteral("39900051"), "ENTTME"),
                      QStringLiteral("20200101 00:00:00"));
        }
    }
}

// Several client processes save new staff of two agencies at the same moment: every save draws
// a code of its own.
TEST_F(AgencyStaffDb, SavesAtOnceForTwoAgenciesNeverShareACode) {
    // Six workers of 30 saves each, agencies alternating by worker index, give 180 saves that must
    // yield 180 distinct codes.
    const int workers = 6, saves = 30;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < workers; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // STAFF_WORKER is the worker program. It takes the agency, the number of saves and the
        // name, prints "ready", waits for "go", and then prints "+ code" for each save.
        p->start(
            QStringLiteral(STAFF_WORKER),
            {i % 2 ? kGangnam : kHaeundae, QString::number(saves), QStringLiteral("시험55동시")});
        procs.push_back(std::move(p));
    }
    // All connected before any saves, so that the saves meet.
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForStarted(10000));
        // A line can arrive in pieces, so it waits until a whole line is there.
        while (!p->canReadLine())
            ASSERT_TRUE(p->waitForReadyRead(30000));
        ASSERT_EQ(p->readLine().trimmed(), QByteArray("ready"));
    }
    for (auto& p : procs) {
        p->write("go\n");
        ASSERT_TRUE(p->waitForBytesWritten(30000));
    }
    std::set<QString> codes;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), saves);
        for (const QString& line : lines) {
            ASSERT_TRUE(line.startsWith(QStringLiteral("+ "))) << line.toStdString();
            // set::insert reports false for a code already seen, which marks a code shared between
            // workers.
            EXPECT_TRUE(codes.insert(line.mid(2)).second) << line.toStdString();
        }
    }
    EXPECT_EQ(codes.size(), size_t(workers * saves));
    EXPECT_EQ(count(QStringLiteral("KORNME = '시험55동시'")), workers * saves);
    // The database itself holds no SABUN1 twice among these rows.
    EXPECT_EQ(count(QStringLiteral("KORNME = '시험55동시' AND SABUN1 IN (SELECT SABUN1 FROM G101 "
                                   "GROUP BY SABUN1 HAVING COUNT(*) > 1)")),
              0);
}

// A save whose check is still open (its user not yet answering) holds up no other save: the
// second one is stored meanwhile, and the first, answered, draws its code only then and so takes
// the next one.
TEST_F(AgencyStaffDb, ASaveWhoseCheckIsOpenHoldsUpNoOther) {
    const auto start = [](QProcess& p, const QString& agency) {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // "step" makes the worker stop at its check, print "checked " and the member's code, and
        // wait for an empty line before saving.
        p.start(
            QStringLiteral(STAFF_WORKER),
            {agency, QStringLiteral("1"), QStringLiteral("시험55차례"), QStringLiteral("step")});
    };
    const auto readLine = [](QProcess& p) {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(30000)) return QString();
        return QString::fromUtf8(p.readLine()).trimmed();
    };
    const auto send = [](QProcess& p, const char* line) {
        p.write(line);
        ASSERT_TRUE(p.waitForBytesWritten(30000));
    };
    QProcess first, second;
    start(first, kHaeundae);
    start(second, kGangnam);
    ASSERT_EQ(readLine(first), QStringLiteral("ready"));
    ASSERT_EQ(readLine(second), QStringLiteral("ready"));
    send(first, "go\n");
    const QString firstChecked = readLine(first);
    ASSERT_TRUE(firstChecked.startsWith(QStringLiteral("checked "))) << firstChecked.toStdString();

    // The first one's check stays open while the second save runs through.
    send(second, "go\n");
    const QString secondChecked = readLine(second);
    ASSERT_TRUE(secondChecked.startsWith(QStringLiteral("checked ")))
        << secondChecked.toStdString();
    // Both checks see the same code because neither save has drawn one yet.
    EXPECT_EQ(secondChecked, firstChecked) << "nothing was drawn yet";
    send(second, "\n");
    const QString secondSaved = readLine(second);
    // mid(8) drops "checked ": the second save stores the very code its check showed.
    EXPECT_EQ(secondSaved, QStringLiteral("+ ") + secondChecked.mid(8));
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_FALSE(first.canReadLine()) << "the first save still waits for its answer";

    send(first, "\n");
    const QString firstSaved = readLine(first);
    ASSERT_TRUE(firstSaved.startsWith(QStringLiteral("+ "))) << firstSaved.toStdString();
    // Answered only now, the first save draws after the second stored its code and so takes the
    // next serial.
    EXPECT_EQ(firstSaved.mid(2).toLongLong(), secondSaved.mid(2).toLongLong() + 1);
    EXPECT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(count(QStringLiteral("KORNME = '시험55차례'")), 2);
}

// While another session draws, a save waits a few seconds at most and is then refused in words
// that say why; nothing is written.
TEST_F(AgencyStaffDb, ASaveThatCannotDrawIsRefusedSoon) {
    // A second connection holds the code lock G101.SABUN1. GET_LOCK with timeout 0 returns 1 only
    // when it got the lock.
    RemoteConnection other;
    TestEnv::configure(other, QStringLiteral("Server1"), QStringLiteral("holder"));
    ASSERT_EQ(
        other.execute(QStringLiteral("SELECT GET_LOCK('G101.SABUN1', 0)")).firstSet()->cell(0, 0),
        QStringLiteral("1"));
    // The save runs while the lock is held, gives up, and returns kCodeBusy. The lock is released
    // only after the save returns.
    const AgencyStaff::Outcome o = AgencyStaff::save(db(), {},
                                                     {.agency = kHaeundae,
                                                      .agencyName = QStringLiteral("해운대"),
                                                      .name = QStringLiteral("시험55대기")},
                                                     {}, true);
    other.execute(QStringLiteral("SELECT RELEASE_LOCK('G101.SABUN1')"));
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.message, AgencyStaff::kCodeBusy);
    EXPECT_EQ(count(QStringLiteral("KORNME = '시험55대기'")), 0);
}

} // namespace
