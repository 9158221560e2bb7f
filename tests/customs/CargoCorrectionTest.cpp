// The cargo correction's list, pages and saves on the real data server, without widgets.

#include "customs/CargoCorrection.h"
#include "platform/ResultSet.h"
#include "tests/support/RulesEnvironment.h"
#include "tracking/InquiryPage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Registered as a global environment, so it is ready before any test uses admin() or db().
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// Runs a statement as admin and ignores its result.
void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

// Returns every cell of the first result set as text, row by row; with no result set the list is
// empty.
QList<QStringList> rowsOf(const QString& sql, const QList<SqlValue>& params = {}) {
    const ExecResult r = admin().execute(sql, params);
    QList<QStringList> rows;
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i) {
            QStringList row;
            for (int c = 0; c < rs->columnCount(); ++c)
                row << rs->cell(i, c);
            rows << row;
        }
    return rows;
}

// Takes the first cell of the first row; value() yields an empty string when there is no row, so a
// missing row compares as "".
QString one(const QString& sql, const QList<SqlValue>& params = {}) {
    return rowsOf(sql, params).value(0).value(0);
}

// Customer KC51A of branch KC51S, customer KC51B of branch KC51T.
void addWaybill(const QString& number, const QString& customer, const QString& country,
                const QString& gipdat = {}) {
    // OWNTEL and MODTEL as intake writes them: the join of the telephone parts.
    exec(QStringLiteral(
             "insert into L111 (DUNCDE, CUSCDE, GUKGAA, ADDDAT, GIPDAT, SNDAD1, SNDAD2, SNDADD, "
             "OWNAD1, OWNAD2, OWNAD3, OWNADD, OWNTE1, OWNTE2, OWNTE3, OWNTE4, OWNTEL, MODTEL, "
             "ORDCDE, WEIGHT) values (?, ?, ?, '20901105', ?, 'Seoul', 'Gangnam', "
             "'Seoul Gangnam (Seoul)', 'x', 'y', 'z', 'x y z', '82', '10', '1234', '', "
             "'82101234', '82101234', 'O1', 1.5)"),
         {number, customer, country, gipdat});
}

// The triggers from AFailedWriteLeavesEverythingAsItWas are dropped first, so one left by a failed
// run cannot refuse the deletes or later updates. Lines go before waybills, and customers go last.
// Every row of this test begins with the KC51 prefix.
void removeRows() {
    exec(QStringLiteral("DROP TRIGGER IF EXISTS KC51_L111_REFUSE"));
    exec(QStringLiteral("DROP TRIGGER IF EXISTS KC51_L109_REFUSE"));
    exec(QStringLiteral("delete from L109 where DUNCDE like 'KC51-%'"));
    exec(QStringLiteral("delete from L111 where DUNCDE like 'KC51-%'"));
    exec(QStringLiteral("delete from L003 where CUSCDE like 'KC51%'"));
}

// Each test starts from two customers in two branches and two waybills with ADDDAT 20901105 and an
// empty GIPDAT. KC51-1 has two lines of quantity 1 and 2 and amounts 10.12 and 5, so its totals
// are 3 and 15.12.
class CargoCorrectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        removeRows();
        exec(QStringLiteral("insert into L003 (CUSCDE, CUSNME, BIZSAB) values "
                            "('KC51A', 'Alpha', 'KC51S'), ('KC51B', 'Beta', 'KC51T')"));
        addWaybill(QStringLiteral("KC51-1"), QStringLiteral("KC51A"), QStringLiteral("US"));
        addWaybill(QStringLiteral("KC51-2"), QStringLiteral("KC51B"), QStringLiteral("JP"));
        exec(QStringLiteral("insert into L109 (DUNCDE, ADMSLN, ORDQTY, ORDAMT, ITMLST) values "
                            "('KC51-1', 1, 1, 10.12, 'cup'), ('KC51-1', 2, 2, 5, 'pen')"));
    }
    void TearDown() override { removeRows(); }

    // Only the user's kind, customer and agency are set; every other session field keeps its
    // default.
    static UserSession user(const QString& kind, const QString& customer = {},
                            const QString& agency = {}) {
        UserSession u;
        u.kind = kind;
        u.customer = customer;
        u.agency = agency;
        return u;
    }
    // Reads the waybill's kCargoWaybillColumns into values keyed by column name, as a listed row
    // would give them. The waybill must exist, because rows[0] is read unchecked.
    static WaybillCorrection edit(const QString& number) {
        WaybillCorrection w;
        w.waybill = number;
        const QList<QStringList> rows =
            rowsOf(QStringLiteral("select ") + kCargoWaybillColumns.join(u',') +
                       QStringLiteral(" from L111 where DUNCDE = ?"),
                   {number});
        for (int i = 0; i < kCargoWaybillColumns.size(); ++i)
            w.values[kCargoWaybillColumns[i]] = rows[0][i];
        return w;
    }
    // Returns the row in select * order. waybillColumns uses the same order, so an index in one
    // matches a name in the other.
    static QStringList waybillRow(const QString& number) {
        return rowsOf(QStringLiteral("select * from L111 where DUNCDE = ?"), {number})[0];
    }
    static QStringList waybillColumns() {
        const ExecResult r =
            admin().execute(QStringLiteral("select * from L111 where DUNCDE = 'KC51-1'"));
        return r.firstSet()->columnNames;
    }
    // Appends the tail, such as a page clause, to the list statement and returns the DUNCDE of
    // each row in listed order.
    static QStringList listed(const CargoSearch& s, const QString& tail = {}) {
        const CargoStatements st = BuildCargoStatements(s);
        QStringList out;
        const ExecResult r = admin().execute(st.list + tail, st.params);
        if (const ResultSet* rs = r.firstSet())
            for (int i = 0; i < rs->rowCount; ++i)
                out << rs->cellByName(i, "DUNCDE");
        return out;
    }
};

TEST_F(CargoCorrectionTest, ScopeOfTheListAndOfTheNumberSearch) {
    CargoSearch s;
    s.byReceiptDate = true;
    // With byReceiptDate set, both fixture waybills fall in range from this date, so only the
    // customer or branch decides which row is listed.
    s.fromDate = QStringLiteral("20901105");
    // An empty to-date sets no upper limit.
    s.customer = QStringLiteral("KC51A");
    EXPECT_EQ(listed(s), QStringList{"KC51-1"});
    s.customer.clear();
    // Branch KC51T selects KC51-2 through BIZSAB of its customer KC51B.
    s.branch = QStringLiteral("KC51T");
    EXPECT_EQ(listed(s), QStringList{"KC51-2"});
    const CargoStatements count = BuildCargoStatements(s);
    // The count statement takes the same parameters as the list and counts the one row.
    EXPECT_EQ(one(count.count, count.params), "1");
    // The number search stays within the customer and the branch, whatever the dates.
    s.fromDate = QStringLiteral("20991231");
    s.number = QStringLiteral("KC51-2");
    EXPECT_EQ(listed(s), QStringList{"KC51-2"});
    // When a number is given, no count statement is built.
    EXPECT_TRUE(BuildCargoStatements(s).count.isEmpty());
    s.branch.clear();
    // KC51-2 belongs to KC51B, so a search scoped to KC51A finds nothing, even by its number.
    s.customer = QStringLiteral("KC51A");
    EXPECT_TRUE(listed(s).isEmpty());
    // "등록일자" filters on the pick-up date, still empty.
    CargoSearch g;
    // Without byReceiptDate, the search filters on GIPDAT, which addWaybill left empty, so nothing
    // is listed.
    g.fromDate = QStringLiteral("20901105");
    g.customer = QStringLiteral("KC51A");
    EXPECT_TRUE(listed(g).isEmpty());
}

TEST_F(CargoCorrectionTest, PagesOverTiesNeitherRepeatNorSkip) {
    // Adds KC51-03 to KC51-40, all with the same country and date, so the country sort ties on
    // every row. Zero padding keeps these numbers apart from KC51-1 and KC51-2.
    for (int i = 3; i <= 40; ++i)
        addWaybill(QStringLiteral("KC51-%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("KC51A"),
                   QStringLiteral("US"));
    CargoSearch s;
    s.byReceiptDate = true;
    s.fromDate = QStringLiteral("20901105");
    s.toDate = QStringLiteral("20901105");
    s.customer = QStringLiteral("KC51A");
    s.sort = CargoSort::Country;
    const QStringList whole = listed(s);
    // KC51-1 plus 38 added waybills makes 39; KC51-2 belongs to KC51B and is not listed.
    ASSERT_EQ(whole.size(), 39);
    QStringList paged;
    // Offsets 0, 7, 14, 21, 28 and 35 give six pages, the last with 4 rows (39 = 5 × 7 + 4). The
    // pages must join to the whole list with no repeats, which needs an order that is stable
    // across ties.
    for (int offset = 0; offset < 39; offset += 7)
        paged << listed(s, InquiryPage(offset, 7));
    EXPECT_EQ(paged, whole);
    EXPECT_EQ(std::set<QString>(paged.begin(), paged.end()).size(), 39u);
}

TEST_F(CargoCorrectionTest, RowSaveWritesTheRecipientAndItsJoins) {
    const QStringList columns = waybillColumns();
    const QStringList before = waybillRow(QStringLiteral("KC51-1"));
    WaybillCorrection w = edit(QStringLiteral("KC51-1"));
    w.values[QStringLiteral("OWNAD1")] = QStringLiteral("A");
    w.values[QStringLiteral("OWNAD2")] = QString();
    w.values[QStringLiteral("OWNAD3")] = QStringLiteral("B");
    w.values[QStringLiteral("OWNTE4")] = QStringLiteral("99");
    w.values[QStringLiteral("MEMNME")] = QStringLiteral("Kim");
    // A successful save returns no refusal.
    EXPECT_FALSE(SaveWaybillCorrection(db(), user(UserKind::Super), w));
    const QStringList after = waybillRow(QStringLiteral("KC51-1"));
    // OWNADD joins the non-empty parts with one space, so A, empty and B become "A B". OWNTEL
    // joins 82, 10, 1234 and 99 into "8210123499". MODTEL follows it because it held the old
    // OWNTEL, 82101234. Every other column must keep its old value.
    const QMap<QString, QString> changed = {
        {"OWNAD1", "A"},  {"OWNAD2", ""},           {"OWNAD3", "B"},          {"OWNADD", "A B"},
        {"OWNTE4", "99"}, {"OWNTEL", "8210123499"}, {"MODTEL", "8210123499"}, {"MEMNME", "Kim"}};
    for (int c = 0; c < columns.size(); ++c) {
        const QString name = columns[c];
        if (changed.contains(name))
            EXPECT_EQ(after[c], changed[name]) << name.toStdString();
        else
            EXPECT_EQ(after[c], before[c]) << name.toStdString();
    }
}

TEST_F(CargoCorrectionTest, MobileNumberOfItsOwnAndUnchangedAddressStay) {
    // MODTEL now differs from OWNTEL, and OWNADD differs from the join of the parts.
    exec(QStringLiteral(
        "update L111 set MODTEL = '010-1', OWNADD = 'kept' where DUNCDE = 'KC51-1'"));
    WaybillCorrection w = edit(QStringLiteral("KC51-1"));
    // OWNTEL becomes 1, 10, 1234 and an empty part, giving "1101234"; MODTEL and OWNADD stay as
    // they were.
    w.values[QStringLiteral("OWNTE1")] = QStringLiteral("1");
    EXPECT_FALSE(SaveWaybillCorrection(db(), user(UserKind::Super), w));
    EXPECT_EQ(rowsOf(QStringLiteral("select OWNTEL, MODTEL, OWNADD from L111 where DUNCDE = "
                                    "'KC51-1'"))[0],
              (QStringList{"1101234", "010-1", "kept"}));
}

TEST_F(CargoCorrectionTest, LineSaveKeepsTheWaybillTotals) {
    LineCorrection line{QStringLiteral("KC51-1"), 2,
                        QStringLiteral("pencil"), QStringLiteral("P"),
                        QStringLiteral("9608"),   QStringLiteral("KR")};
    const LineSaveResult r = SaveLineCorrection(db(), user(UserKind::Super), line);
    ASSERT_FALSE(r.refusal);
    ASSERT_TRUE(r.totals);
    EXPECT_EQ(r.totals->quantity, 3);
    EXPECT_EQ(r.totals->amount.toString(2), "15.12");
    EXPECT_EQ(rowsOf(QStringLiteral("select ITMLST, ITMSIN, HSCODE, WONSAN from L109 where "
                                    "DUNCDE = 'KC51-1' and ADMSLN = 2"))[0],
              (QStringList{"pencil", "P", "9608", "KR"}));
    // A later recipient save keeps the totals.
    WaybillCorrection w = edit(QStringLiteral("KC51-1"));
    w.values[QStringLiteral("MEMNME")] = QStringLiteral("Lee");
    // The recipient save writes no ORDQTY or ORDAMT of its own; the line save's totals stay.
    EXPECT_FALSE(SaveWaybillCorrection(db(), user(UserKind::Super), w));
    EXPECT_EQ(rowsOf(QStringLiteral("select ORDQTY, ORDAMT from L111 where DUNCDE = 'KC51-1'"))[0],
              (QStringList{"3", "15.12"}));
}

// A set GIPDAT counts as collected. Customer and branch users may change only their own waybills,
// and only before collection. An ownership refusal wins over the collection refusal. Super,
// employee and terminal users save in every case shown.
TEST_F(CargoCorrectionTest, CollectionGuardAndTheUsersOwnWaybills) {
    const QString collected = QStringLiteral("등록된 자료는 수정이 불가 합니다.");
    const QString notOwn = QStringLiteral("해당 송장이 없거나 수정할 수 없는 송장입니다.");
    struct Case {
        const char* name;
        QString kind, customer, agency;
        bool collected;
        QString refusal; // empty: saved
    } cases[] = {
        {"customer, own, not collected", UserKind::Customer, "KC51A", "", false, ""},
        {"customer, own, collected", UserKind::Customer, "KC51A", "", true, collected},
        {"customer, another's", UserKind::Customer, "KC51B", "", false, notOwn},
        {"customer, another's, collected", UserKind::Customer, "KC51B", "", true, notOwn},
        {"branch, own, not collected", UserKind::Branch, "", "KC51S", false, ""},
        {"branch, own, collected", UserKind::Branch, "", "KC51S", true, collected},
        {"branch, another's", UserKind::Branch, "", "KC51T", false, notOwn},
        {"branch, another's, collected", UserKind::Branch, "", "KC51T", true, notOwn},
        {"super, collected", UserKind::Super, "", "", true, ""},
        {"staff, collected", UserKind::Employee, "", "", true, ""},
        {"terminal, not collected", UserKind::Terminal, "", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from MEMNME 'old'; an empty GIPDAT means not collected.
        exec(QStringLiteral("update L111 set GIPDAT = ?, MEMNME = 'old' where DUNCDE = 'KC51-1'"),
             {c.collected ? QStringLiteral("20901106") : QString()});
        // The list was read before; the pick-up comes in between.
        WaybillCorrection w = edit(QStringLiteral("KC51-1"));
        w.values[QStringLiteral("MEMNME")] = QStringLiteral("new");
        const auto refusal = SaveWaybillCorrection(db(), user(c.kind, c.customer, c.agency), w);
        // Only the line's item name is given; the other fields keep their defaults.
        LineCorrection line{QStringLiteral("KC51-1"), 1, QStringLiteral("mug")};
        const LineSaveResult r = SaveLineCorrection(db(), user(c.kind, c.customer, c.agency), line);
        const bool refused = !c.refusal.isEmpty();
        EXPECT_EQ(one(QStringLiteral("select MEMNME from L111 where DUNCDE = 'KC51-1'")),
                  refused ? "old" : "new");
        EXPECT_EQ(one(QStringLiteral("select ITMLST from L109 where DUNCDE = 'KC51-1' and "
                                     "ADMSLN = 1")),
                  refused ? "cup" : "mug");
        // The waybill save and the line save are refused together or go through together.
        ASSERT_EQ(bool(refusal), refused);
        ASSERT_EQ(bool(r.refusal), refused);
        if (refused) {
            EXPECT_EQ(refusal->message, c.refusal);
            EXPECT_EQ(r.refusal->message, c.refusal);
        }
        exec(QStringLiteral(
            "update L109 set ITMLST = 'cup' where DUNCDE = 'KC51-1' and ADMSLN = 1"));
    }
    // A number that is not there is nobody's.
    WaybillCorrection gone = edit(QStringLiteral("KC51-1"));
    // Values read from KC51-1 are saved under KC51-9, which does not exist; even a super user gets
    // the ownership refusal.
    gone.waybill = QStringLiteral("KC51-9");
    const auto refusal = SaveWaybillCorrection(db(), user(UserKind::Super), gone);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, notOwn);
}

TEST_F(CargoCorrectionTest, AnAddressHeldOnlyJoinedIsShownAndNoPartSaveDropsIt) {
    const QString joined = QStringLiteral("2050 Center Ave Fort Lee NJ");
    // Leaves the address only joined in OWNADD, with all five parts empty.
    const auto reset = [&] {
        exec(QStringLiteral("update L111 set OWNAD1 = '', OWNAD2 = '', OWNAD3 = '', OWNAD4 = '', "
                            "OWNAD5 = '', OWNADD = ?, MEMNME = 'old' where DUNCDE = 'KC51-1'"),
             {joined});
    };
    reset();
    // The list shows the joined address as the first part, whatever the search.
    CargoSearch s;
    s.number = QStringLiteral("KC51-1");
    const CargoStatements st = BuildCargoStatements(s);
    const ExecResult listedRow = admin().execute(st.list, st.params);
    ASSERT_EQ(listedRow.firstSet()->rowCount, 1);
    // Whatever the search, the list shows the joined address in OWNAD1 when the parts are empty.
    // In the first traced case, an empty first part gets the joined text and the blank second part
    // is kept. In the second, a first part with text is returned unchanged.
    EXPECT_EQ(listedRow.firstSet()->cellByName(0, "OWNAD1"), joined);
    EXPECT_EQ(ShownOwnerAddress({"", " ", "", "", ""}, joined),
              (QStringList{joined, " ", "", "", ""}));
    EXPECT_EQ(ShownOwnerAddress({"a", "", "", "", ""}, joined), (QStringList{"a", "", "", "", ""}));

    // Case 1: the joined line comes back unchanged and nothing else is typed, so the parts stay
    // empty and OWNADD is kept. Case 2: a city is added beside the joined line, so both are stored
    // and OWNADD becomes the joined line plus " Fort Lee". Case 3: the first part is emptied, so
    // the save is refused. Case 4: the parts are typed in full, and their join equals the old
    // line.
    struct Case {
        const char* name;
        QStringList typed; // OWNAD1..OWNAD5 as the save gets them
        bool refused;
        QString parts, ownadd; // stored after the save
    } cases[] = {
        {"shown as listed, another column changed",
         {joined, "", "", "", ""},
         false,
         "||||",
         joined},
        {"a city typed with the address in view",
         {joined, "", "", "Fort Lee", ""},
         false,
         joined + "|||Fort Lee|",
         joined + " Fort Lee"},
        {"a city alone, the first part emptied",
         {"", "", "", "Fort Lee", ""},
         true,
         "||||",
         joined},
        {"the parts typed in place of the line",
         {"2050 Center Ave", "", "", "Fort Lee", "NJ"},
         false,
         "2050 Center Ave|||Fort Lee|NJ",
         joined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        WaybillCorrection w = edit(QStringLiteral("KC51-1"));
        for (int i = 0; i < 5; ++i)
            w.values[QStringLiteral("OWNAD%1").arg(i + 1)] = c.typed[i];
        w.values[QStringLiteral("MEMNME")] = QStringLiteral("new");
        // KC51A owns KC51-1 and GIPDAT is empty, so only the address rule can refuse this save.
        const auto refusal =
            SaveWaybillCorrection(db(), user(UserKind::Customer, QStringLiteral("KC51A")), w);
        ASSERT_EQ(bool(refusal), c.refused);
        if (c.refused) {
            EXPECT_EQ(refusal->message, "수취인주소가 한 줄로만 저장되어 있습니다. 수취인주소 1에 "
                                        "주소를 입력한 후 저장하여 주세요.");
            // The refusal names OWNAD1 as the field to focus.
            EXPECT_EQ(refusal->focus, "OWNAD1");
        }
        const QStringList stored =
            rowsOf(QStringLiteral("select OWNAD1, OWNAD2, OWNAD3, OWNAD4, OWNAD5, OWNADD, MEMNME "
                                  "from L111 where DUNCDE = 'KC51-1'"))[0];
        // The five parts are joined with '|' so that one string comparison checks them all.
        EXPECT_EQ(stored.mid(0, 5).join(u'|'), c.parts);
        EXPECT_EQ(stored[5], c.ownadd);
        EXPECT_EQ(stored[6], c.refused ? "old" : "new");
    }
}

TEST_F(CargoCorrectionTest, AFailedWriteLeavesEverythingAsItWas) {
    // The trigger raises SQLSTATE 45000 on every update of KC51-1 in L111, which makes any waybill
    // write fail.
    exec(QStringLiteral("CREATE TRIGGER KC51_L111_REFUSE BEFORE UPDATE ON L111 FOR EACH ROW "
                        "IF NEW.DUNCDE = 'KC51-1' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    WaybillCorrection w = edit(QStringLiteral("KC51-1"));
    w.values[QStringLiteral("MEMNME")] = QStringLiteral("new");
    const auto refusal = SaveWaybillCorrection(db(), user(UserKind::Super), w);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "데이타가 저장이 안되었습니다");
    // A failed write returns a generic message with focus on ORDCDE.
    EXPECT_EQ(refusal->focus, "ORDCDE");
    // The totals update fails: the line stays as it was.
    LineCorrection line{QStringLiteral("KC51-1"), 1, QStringLiteral("mug")};
    // The line save also updates the totals in L111, so the trigger refuses it, and the line write
    // must not remain either.
    const LineSaveResult r = SaveLineCorrection(db(), user(UserKind::Super), line);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->message, "데이타가 저장이 안되었습니다");
    EXPECT_FALSE(r.totals);
    EXPECT_EQ(one(QStringLiteral("select ITMLST from L109 where DUNCDE = 'KC51-1' and ADMSLN = 1")),
              "cup");
    // The connection goes on working.
    exec(QStringLiteral("DROP TRIGGER KC51_L111_REFUSE"));
    EXPECT_FALSE(SaveLineCorrection(db(), user(UserKind::Super), line).refusal);
}

} // namespace
