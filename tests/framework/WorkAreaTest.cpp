// Work areas against the real data server: the statements of each mode, the checks before a
// save, saving, deleting with the master, loading, cancelling, the runner and the pop-edit code
// check, through screens made for these tests on tables the tests create.

#include "framework/areas/WorkArea.h"
#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/AreaHosts.h"
#include "framework/edits/KcEdits.h"
#include "framework/kit/FieldKit.h"
#include "framework/popups/PopCodeCheck.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/QtPrint.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Drives work areas against the live data server through small screens built for these tests, most
// of them run once per host container so every behaviour must hold alike on a panel, a scroll box
// and a group box. The fixture creates the ZWA tables and seeds J104 and I102 codes once per
// suite, and empties the ZWA tables before each test; tests that loop over cases call SetUp again
// between them. StatementLog records what reaches the server and ScopedMsgDlgAnswers records
// message boxes, so a test checks both what was sent and what the user would have seen. PrintTo
// lets gtest print a SqlValue in failure messages.
void PrintTo(const SqlValue& v, std::ostream* os) {
    switch (v.type()) {
    case SqlValue::Type::Null:
        *os << "NULL";
        break;
    case SqlValue::Type::Integer:
        *os << "int " << v.integer();
        break;
    case SqlValue::Type::Float:
        *os << "float " << v.floating();
        break;
    // Every type not named above, text among them, prints through text() in quotes, so a mismatch
    // between a text "7" and a float 7 shows up plainly in a failure message.
    default:
        *os << "text \"" << v.text().toStdString() << '"';
    }
}

namespace {

// Registered at namespace scope, so the client environment is set up once before any suite runs;
// gtest takes ownership of the object and deletes it. The pointer is kept only to force the call,
// hence [[maybe_unused]].
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// ---- each edit goes one row below the last one of its area ----

QRect nextRow(QWidget* area) {
    // Only direct children are counted, so widgets nested inside an edit don't shift the layout,
    // and the +1 means the first edit already sits one row down. Example: with two children on the
    // area, row is 3 and the new edit goes at y = 4 + 24 * 3 = 76.
    const int row = area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() + 1;
    return {120, 4 + 24 * row, 150, 21};
}

// The three containers a work area comes on; each must keep records alike.
enum class HostKind { Panel, ScrollBox, GroupBox };

// Gives the readable suffix gtest appends to each parameterised test name; the last return only
// covers a value outside the three enumerators.
std::string hostName(HostKind kind) {
    switch (kind) {
    case HostKind::Panel:
        return "Panel";
    case HostKind::ScrollBox:
        return "ScrollBox";
    case HostKind::GroupBox:
        return "GroupBox";
    }
    return "Unknown";
}

// For a panel and a group box all three pointers are the same widget; a scroll box places its
// edits on a separate body, so edits must be parented to body, not to widget.
struct AreaOnHost {
    QWidget* widget; // what the screen places
    TkcWorkAreaCore* area;
    QWidget* body; // the parent of the area's edits
};

// Panel breaks out of the switch into the code below, so it shares the fallback path with any
// value no case matches. Each widget is parented to parent; with a null parent the caller owns it,
// as KeyControlsAreOrderedByTabOrderAndNamedInChildOrder does with a unique_ptr.
AreaOnHost makeArea(HostKind kind, QWidget* parent) {
    switch (kind) {
    case HostKind::ScrollBox: {
        auto* box = new TkcScrollBox(parent);
        return {box, box, box->Body()};
    }
    case HostKind::GroupBox: {
        auto* box = new TkcGroupBox(parent);
        return {box, box, box};
    }
    case HostKind::Panel:
        break;
    }
    auto* panel = new TkcPanel(parent);
    return {panel, panel, panel};
}

// The bracketed word after each column is its title; the code check turns it into a SQL comment
// (see ACodeIsCheckedWithItsPopupStatement). The two J104 queries differ only in the JOBCDE they
// filter on.
const QString kCarrierQuery =
    QStringLiteral("select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE = 'Z-901'");
const QString kServiceQuery =
    QStringLiteral("select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE = 'Z-902'");
const QString kDeptQuery = QStringLiteral("Select DPTCDE[코드], DPTNME[코드명] from I102");

// One record area on ZWA_ONE, optionally with three coded columns: a department joined to I102
// and a carrier and a service, both joined to the common codes.
class TfZW0001 : public TSuperForm {
public:
    // The edits are created in a fixed order and that child order is what the statements follow
    // for their column lists and what decides which failing check reports first; init runs only
    // after every edit exists. db may be nullptr to build an offline screen, and serTransaction
    // lets a test make SER a select-only key.
    TfZW0001(HostKind kind, bool withJoins, RemoteConnection* db = &fKDM->db,
             TTransactionType serTransaction = ttAll) {
        setObjectName(QStringLiteral("fZW0001"));
        setWindowTitle(QStringLiteral("작업영역시험-[ZW0001]"));
        resize(700, 500);
        // The same navigator is stored in the form's kcNavi and in the typed CA the tests use.
        CA = new TkcNavigator(this);
        CA->move(0, 440);
        kcNavi = CA;
        CA->SetDataSource(db);
        const AreaOnHost host = makeArea(kind, this);
        MR = host.area;
        MRw = host.widget;
        QWidget* const MRb = host.body;
        MRw->setObjectName(QStringLiteral("MR"));
        MRw->setGeometry(0, 0, 700, 430);

        SABUNN = textEdit(MRb, QStringLiteral("SABUNN"), QStringLiteral("사번"),
                          {.at = nextRow(MRb), .type = ftPrimaryKey});
        // SER is a numeric key: the statements pass it as a double, except the select, which
        // compares it as its text.
        SER = numEdit(MRb, QStringLiteral("SER"), QStringLiteral("순번"),
                      {.at = nextRow(MRb), .type = ftPrimaryKey, .transaction = serTransaction});
        KORNME = textEdit(MRb, QStringLiteral("KORNME"), QStringLiteral("성명"),
                          {.at = nextRow(MRb), .required = true});
        AMOUNT = numEdit(MRb, QStringLiteral("AMOUNT"), QStringLiteral("금액"),
                         {.at = nextRow(MRb), .required = true});
        INDATE = calEdit(MRb, QStringLiteral("INDATE"), QStringLiteral("입사일"),
                         {.at = nextRow(MRb), .required = true});
        // Select-only: KORNM1 is loaded by the select but never written by insert or update.
        KORNM1 = textEdit(MRb, QStringLiteral("KORNM1"), QStringLiteral("별칭"),
                          {.at = nextRow(MRb), .transaction = ttSelectOnly});
        // A foreign-key name with the default transaction: the expected statements write NICKNM on
        // insert and update but leave it out of the select.
        NICKNM = textEdit(MRb, QStringLiteral("NICKNM"), QStringLiteral("호칭"),
                          {.at = nextRow(MRb), .type = ftForeignKeyName});
        // ttNone keeps OTHER out of every statement, so its text never reaches the server.
        OTHER = textEdit(MRb, QStringLiteral("OTHER"), QStringLiteral("기타"),
                         {.at = nextRow(MRb), .transaction = ttNone});
        // Each name edit is created just before its pop edit, which points back to it through
        // nameEdit; the select then aliases the joined name column to that edit's field so a load
        // fills it.
        if (withJoins) {
            DPTNME =
                textEdit(MRb, QStringLiteral("DPTNME"), QStringLiteral("부서명"),
                         {.at = nextRow(MRb), .type = ftForeignKeyName, .transaction = ttNone});
            // No category here, so the join is a plain equality on DPTCDE with no JOBCDE
            // parameter.
            DPTCDE = popEdit(MRb, QStringLiteral("DPTCDE"), QStringLiteral("부서"),
                             {.query = kDeptQuery,
                              .joinTable = QStringLiteral("I102"),
                              .joinField = QStringLiteral("DPTNME"),
                              .nameEdit = DPTNME},
                             {.at = nextRow(MRb), .type = ftForeignKey, .length = 4});
            TAKNME =
                textEdit(MRb, QStringLiteral("TAKNME"), QStringLiteral("택배사명"),
                         {.at = nextRow(MRb), .type = ftForeignKeyName, .transaction = ttNone});
            // The category becomes a JOBCDE parameter in the select, which keeps this J104 join
            // apart from the service join below.
            TAKCDE = popEdit(MRb, QStringLiteral("TAKCDE"), QStringLiteral("택배사"),
                             {.query = kCarrierQuery,
                              .joinTable = QStringLiteral("J104"),
                              .joinField = QStringLiteral("JOBCDE"),
                              .category = QStringLiteral("Z-901"),
                              .nameEdit = TAKNME},
                             {.at = nextRow(MRb), .type = ftForeignKey, .length = 4});
            SERNME =
                textEdit(MRb, QStringLiteral("SERNME"), QStringLiteral("서비스명"),
                         {.at = nextRow(MRb), .type = ftForeignKeyName, .transaction = ttNone});
            SERGBN = popEdit(MRb, QStringLiteral("SERGBN"), QStringLiteral("서비스"),
                             {.query = kServiceQuery,
                              .joinTable = QStringLiteral("J104"),
                              .joinField = QStringLiteral("JOBCDE"),
                              .category = QStringLiteral("Z-902"),
                              .nameEdit = SERNME},
                             {.at = nextRow(MRb), .type = ftForeignKey, .length = 4});
        }
        mrAttr.AreaMode = amMR;
        mrAttr.AreaType = atWorkROnly;
        mrAttr.Navigator = CA;
        mrAttr.TableName = QStringLiteral("ZWA_ONE");
        // init reads mrAttr, so every field of it is set first; TableName is the table each
        // generated statement names.
        MR->init(mrAttr);
    }

    // A record that passes every check.
    void fillValid(const QString& key = QStringLiteral("V1")) {
        SABUNN->SetText(key);
        SER->SetValue(1);
        KORNME->SetText(QStringLiteral("이름"));
        AMOUNT->SetValue(10);
        INDATE->SetText(QStringLiteral("20240101"));
        if (TAKCDE) {
            TAKCDE->SetText(QStringLiteral("T1"));
            SERGBN->SetText(QStringLiteral("S1"));
            DPTCDE->SetText(QStringLiteral("20Z1"));
        }
    }

    void showActive() {
        show();
        activateWindow();
        // ASSERT in a void helper only leaves the helper, not the calling test; the window must be
        // active for the focus assertions that follow to mean anything.
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }

    TkcNavigator* CA;
    TkcWorkAreaCore* MR;
    QWidget* MRw;
    TkcAreaAttr mrAttr;
    TkcEdit* SABUNN;
    TkcNumEdit* SER;
    TkcEdit* KORNME;
    TkcNumEdit* AMOUNT;
    TkcCalEdit* INDATE;
    TkcEdit* KORNM1;
    TkcEdit* NICKNM;
    TkcEdit* OTHER;
    // The coded edits stay null unless withJoins is set, which is what fillValid tests before
    // touching them.
    TkcEdit* DPTNME = nullptr;
    TkcPopEdit* DPTCDE = nullptr;
    TkcEdit* TAKNME = nullptr;
    TkcPopEdit* TAKCDE = nullptr;
    TkcEdit* SERNME = nullptr;
    TkcPopEdit* SERGBN = nullptr;
};

// A master area on ZWA_MST and its detail area on ZWA_DTL.
class TfZW0002 : public TSuperForm {
public:
    // Builds a master and a detail area of the same host kind; both carry an edit named MSTCDE, on
    // different bodies, one as the master's key and one as the detail's link to it.
    explicit TfZW0002(HostKind kind) {
        setObjectName(QStringLiteral("fZW0002"));
        setWindowTitle(QStringLiteral("마스터디테일시험-[ZW0002]"));
        resize(700, 500);
        CA = new TkcNavigator(this);
        CA->move(0, 440);
        kcNavi = CA;
        CA->SetDataSource(&fKDM->db);
        const AreaOnHost master = makeArea(kind, this);
        const AreaOnHost detail = makeArea(kind, this);
        MR = master.area;
        DR = detail.area;
        QWidget* const MRb = master.body;
        QWidget* const DRb = detail.body;
        master.widget->setGeometry(0, 0, 700, 100);
        detail.widget->setGeometry(0, 110, 700, 300);

        M_MSTCDE = textEdit(MRb, QStringLiteral("MSTCDE"), QStringLiteral("마스터"),
                            {.at = nextRow(MRb), .type = ftPrimaryKey});
        M_MSTNME = textEdit(MRb, QStringLiteral("MSTNME"), QStringLiteral("마스터명"),
                            {.at = nextRow(MRb)});
        mrAttr.AreaMode = amMR;
        mrAttr.Navigator = CA;
        mrAttr.TableName = QStringLiteral("ZWA_MST");
        MR->init(mrAttr);

        D_MSTCDE = textEdit(DRb, QStringLiteral("MSTCDE"), QStringLiteral("마스터"),
                            {.at = nextRow(DRb), .type = ftMasterForeignKey});
        D_SABUNN = textEdit(DRb, QStringLiteral("SABUNN"), QStringLiteral("사번"),
                            {.at = nextRow(DRb), .type = ftPrimaryKey});
        D_KORNME =
            textEdit(DRb, QStringLiteral("KORNME"), QStringLiteral("성명"), {.at = nextRow(DRb)});
        drAttr.AreaMode = amDR;
        drAttr.Navigator = CA;
        drAttr.TableName = QStringLiteral("ZWA_DTL");
        // The link runs through the master's placed widget, not its body; the master then reports
        // this area through GetDetailArea.
        drAttr.MasterArea = master.widget;
        DR->init(drAttr);
    }

    TkcNavigator* CA;
    TkcWorkAreaCore* MR;
    TkcWorkAreaCore* DR;
    TkcAreaAttr mrAttr, drAttr;
    TkcEdit* M_MSTCDE;
    TkcEdit* M_MSTNME;
    TkcEdit* D_MSTCDE;
    TkcEdit* D_SABUNN;
    TkcEdit* D_KORNME;
};

class WorkAreaTest : public ::testing::Test {
protected:
    // IF NOT EXISTS and removeCodes before the inserts let a run that died midway start again
    // without duplicate-key errors. Every non-key column of ZWA_ONE has a NOT NULL default, so the
    // tests' inserts can name only a few columns; MEMO has no edit on any screen, which lets the
    // update test show that unseen columns survive a save.
    static void SetUpTestSuite() {
        exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ZWA_ONE (SABUNN VARCHAR(10) NOT NULL, SER INT NOT NULL "
            "DEFAULT 0, KORNME VARCHAR(40) NOT NULL DEFAULT '', AMOUNT DECIMAL(14,2) NOT NULL "
            "DEFAULT 0, INDATE CHAR(8) NOT NULL DEFAULT '', KORNM1 VARCHAR(40) NOT NULL DEFAULT "
            "'', NICKNM VARCHAR(40) NOT NULL DEFAULT '', DPTCDE VARCHAR(10) NOT NULL DEFAULT '', "
            "TAKCDE VARCHAR(4) NOT NULL DEFAULT '', SERGBN VARCHAR(4) NOT NULL DEFAULT '', MEMO "
            "VARCHAR(40) NOT NULL DEFAULT '', PRIMARY KEY (SABUNN, SER)) DEFAULT CHARSET=utf8mb4"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ZWA_MST (MSTCDE VARCHAR(10) NOT NULL, "
                            "MSTNME VARCHAR(40) NOT NULL DEFAULT '', PRIMARY KEY (MSTCDE)) "
                            "DEFAULT CHARSET=utf8mb4"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ZWA_DTL (MSTCDE VARCHAR(10) NOT NULL, "
                            "SABUNN VARCHAR(10) NOT NULL, KORNME VARCHAR(40) NOT NULL DEFAULT "
                            "'', PRIMARY KEY (MSTCDE, SABUNN)) DEFAULT CHARSET=utf8mb4"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ZWA_DAY (DAYDTE CHAR(8) NOT NULL, MEMO "
                            "VARCHAR(40) NOT NULL DEFAULT '', PRIMARY KEY (DAYDTE)) DEFAULT "
                            "CHARSET=utf8mb4"));
        removeCodes();
        // T2 has an empty name and only the Z-901 rows carry REMARK 'Y'; both feed cases of the
        // code-check test.
        exec(QStringLiteral("INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, REMARK) VALUES "
                            "('Z-901', 'T1', '택배일', 'Y'), ('Z-901', 'T2', '', 'Y'), "
                            "('Z-902', 'S1', '서비스일', '')"));
        // '20Z1' starts with 20 and 'Z902' does not, which the SUBSTRING condition in the
        // code-check test tells apart.
        exec(QStringLiteral("INSERT INTO I102 (DPTCDE, DPTNME) VALUES ('20Z1', '시험부서'), "
                            "('Z902', '다른부서')"));
    }
    static void TearDownTestSuite() {
        exec(QStringLiteral("DROP TABLE IF EXISTS ZWA_ONE"));
        exec(QStringLiteral("DROP TABLE IF EXISTS ZWA_MST"));
        exec(QStringLiteral("DROP TABLE IF EXISTS ZWA_DTL"));
        exec(QStringLiteral("DROP TABLE IF EXISTS ZWA_DAY"));
        // J104 and I102 are shared tables, so only the seeded rows are removed, never the tables.
        removeCodes();
    }
    static void removeCodes() {
        exec(QStringLiteral("DELETE FROM J104 WHERE JOBCDE IN ('Z-901', 'Z-902')"));
        exec(QStringLiteral("DELETE FROM I102 WHERE DPTCDE IN ('20Z1', 'Z902')"));
    }

    // Looping tests call this between their cases too, so it must stay safe to run more than once
    // in one test.
    void SetUp() override {
        exec(QStringLiteral("DELETE FROM ZWA_ONE"));
        exec(QStringLiteral("DELETE FROM ZWA_MST"));
        exec(QStringLiteral("DELETE FROM ZWA_DTL"));
        exec(QStringLiteral("DELETE FROM ZWA_DAY"));
    }
};

// The record tests, run on each container a work area comes on.
class AreaKindTest : public WorkAreaTest, public ::testing::WithParamInterface<HostKind> {};

// The name generator appends the host, giving names such as EveryHost/AreaKindTest.TestName/Panel.
INSTANTIATE_TEST_SUITE_P(EveryHost, AreaKindTest,
                         ::testing::Values(HostKind::Panel, HostKind::ScrollBox,
                                           HostKind::GroupBox),
                         [](const ::testing::TestParamInfo<HostKind>& info) {
                             return hostName(info.param);
                         });

// ---- statements ----

struct ModeCase {
    TTransactionMode mode;
    QString sql;
    QList<SqlValue> params;
};

TEST_P(AreaKindTest, EachModeBuildsItsStatementWithTypedParameters) {
    TfZW0001 screen(GetParam(), false);
    // The trailing blank survives into insert, update and select, but the duplicate check expects
    // it trimmed to "A1".
    screen.SABUNN->SetText(QStringLiteral("A1 "));
    // The previous values differ from the current ones so the delete's expected WHERE shows it
    // takes the loaded row's key.
    screen.SABUNN->SetPriviousValue(QStringLiteral("A0"));
    screen.SER->SetValue(7);
    screen.SER->SetPriviousValue(6);
    screen.KORNME->SetText(QStringLiteral("홍\"길동"));
    screen.AMOUNT->SetValue(1500.5);
    screen.INDATE->SetText(QStringLiteral("20240305"));
    screen.KORNM1->SetText(QStringLiteral("별"));
    screen.NICKNM->SetText(QStringLiteral("길동"));
    screen.OTHER->SetText(QStringLiteral("무시"));

    // Written columns only: KORNM1 (select-only) and OTHER (ttNone) are missing, NICKNM is
    // present, and both numeric edits pass doubles.
    const QList<SqlValue> written = {SqlValue("A1 "),  SqlValue(7.0),        SqlValue("홍\"길동"),
                                     SqlValue(1500.5), SqlValue("20240305"), SqlValue("길동")};
    // Texts are compared exactly, spacing included. Here the update's WHERE expects the current
    // key ("A1 ", 7.0) while the delete expects the previous one ("A0", 6.0).
    const std::vector<ModeCase> cases = {
        {tmInsert,
         "INSERT INTO ZWA_ONE (SABUNN,SER,KORNME,AMOUNT,INDATE,NICKNM) VALUES(?,?,?,?,?,?)",
         written},
        {tmUpdate,
         "UPDATE ZWA_ONE SET SABUNN=?,SER=?,KORNME=?,AMOUNT=?,INDATE=?,NICKNM=? WHERE SABUNN=? "
         "and SER=?",
         written + QList<SqlValue>{SqlValue("A1 "), SqlValue(7.0)}},
        // The row as it was loaded: previous values.
        {tmDelete,
         "DELETE FROM ZWA_ONE  WHERE SABUNN=? and SER=?",
         {SqlValue("A0"), SqlValue(6.0)}},
        // A numeric key compares as its text.
        {tmSelect,
         "SELECT ZWA_ONE.SABUNN,ZWA_ONE.SER,ZWA_ONE.KORNME,ZWA_ONE.AMOUNT,ZWA_ONE.INDATE,"
         "ZWA_ONE.KORNM1 From ZWA_ONE WHERE ZWA_ONE.SABUNN=? and ZWA_ONE.SER=?",
         {SqlValue("A1 "), SqlValue("7")}},
        {tmDupCheck,
         "Select * From ZWA_ONE Where SABUNN =? and SER =?",
         {SqlValue("A1"), SqlValue(7.0)}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        // MakeTransSQL only builds the statement; nothing reaches the server in this test.
        const SqlFragment stmt = screen.MR->MakeTransSQL(c.mode);
        EXPECT_EQ(stmt.text, c.sql);
        EXPECT_EQ(stmt.params, c.params);
    }
}

TEST_P(AreaKindTest, JoinsAreAliasedSoTwoCommonCodeColumnsLoadTheirNames) {
    TfZW0001 screen(GetParam(), true);
    screen.SABUNN->SetText(QStringLiteral("A1"));
    screen.SER->SetValue(7);

    const SqlFragment select = screen.MR->MakeTransSQL(tmSelect);
    // Each join table is aliased by its place among the joined columns (I102_1, J104_2, J104_3),
    // so the two J104 joins never collide; each common-code join also selects JOBCDE, names CDENME
    // after its name edit, and puts its category check before its key match.
    EXPECT_EQ(select.text,
              "SELECT ZWA_ONE.SABUNN,ZWA_ONE.SER,ZWA_ONE.KORNME,ZWA_ONE.AMOUNT,ZWA_ONE.INDATE,"
              "ZWA_ONE.KORNM1,ZWA_ONE.DPTCDE,I102_1.DPTNME,ZWA_ONE.TAKCDE,J104_2.JOBCDE,J104_2."
              "CDENME AS TAKNME,ZWA_ONE.SERGBN,J104_3.JOBCDE,J104_3.CDENME AS SERNME From ZWA_ONE,"
              "I102 I102_1,J104 J104_2,J104 J104_3 WHERE ZWA_ONE.SABUNN=? and ZWA_ONE.SER=? and "
              "ZWA_ONE.DPTCDE=I102_1.DPTCDE "
              "and J104_2.JOBCDE=? and ZWA_ONE.TAKCDE=J104_2.CDEKEY and J104_3.JOBCDE=? and "
              "ZWA_ONE.SERGBN=J104_3.CDEKEY");
    // The keys come first, then one category per common-code join in column order; SER goes as
    // text.
    EXPECT_EQ(select.params, (QList<SqlValue>{SqlValue("A1"), SqlValue("7"), SqlValue("Z-901"),
                                              SqlValue("Z-902")}));

    // The codes are written; the names shown beside them are not.
    const SqlFragment insert = screen.MR->MakeTransSQL(tmInsert);
    EXPECT_EQ(insert.text, "INSERT INTO ZWA_ONE (SABUNN,SER,KORNME,AMOUNT,INDATE,NICKNM,DPTCDE,"
                           "TAKCDE,SERGBN) VALUES(?,?,?,?,?,?,?,?,?)");

    // The row is written behind the screen so only the load below goes through the area.
    exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER, KORNME, DPTCDE, TAKCDE, SERGBN) "
                        "VALUES ('A1', 7, '홍길동', '20Z1', 'T1', 'S1')"));
    // Opened just before the load, the log holds exactly the one select, which must match the text
    // built above.
    StatementLog log;
    EXPECT_EQ(screen.MR->SelectFromDB(), 1);
    ASSERT_EQ(log.statements().size(), 1u);
    EXPECT_EQ(log.statements()[0].sql, select.text);
    EXPECT_EQ(screen.KORNME->Text(), "홍길동");
    EXPECT_EQ(screen.DPTNME->Text(), "시험부서");
    EXPECT_EQ(screen.TAKNME->Text(), "택배일");
    EXPECT_EQ(screen.SERNME->Text(), "서비스일");
    // A load also sets each edit's previous value, which later updates and deletes rely on.
    EXPECT_EQ(screen.TAKCDE->PriviousValue(), "T1");
    EXPECT_EQ(screen.CA->GetCurStateMode(), smBrowse);
}

// A panel area on ZWA_ONE whose edits a test lays out itself.
class TfZW0004 : public TSuperForm {
public:
    // layOut runs before init, so each case decides which edits exist and in what child order, and
    // that order shapes the column list and the order of the join conditions.
    explicit TfZW0004(const std::function<void(TfZW0004&, QWidget*)>& layOut) {
        resize(700, 500);
        CA = new TkcNavigator(this);
        CA->move(0, 440);
        kcNavi = CA;
        CA->SetDataSource(&fKDM->db);
        MR = new TkcPanel(this);
        MR->setGeometry(0, 0, 700, 430);
        layOut(*this, MR);
        TkcAreaAttr attr;
        attr.AreaMode = amMR;
        attr.Navigator = CA;
        attr.TableName = QStringLiteral("ZWA_ONE");
        MR->init(attr);
    }

    // A common-code pop edit on field with its name edit, both placed below the last edit.
    void commonCode(const QString& field, const QString& nameField, const QString& category) {
        TkcEdit* name = textEdit(MR, nameField, nameField,
                                 {.name = nameField,
                                  .at = nextRow(MR),
                                  .type = ftForeignKeyName,
                                  .transaction = ttNone});
        popEdit(MR, field, field,
                {.query = QStringLiteral("select CDEKEY[코드], CDENME[코드명] from J104 WHERE "
                                         "JOBCDE = ?"),
                 .joinTable = QStringLiteral("J104"),
                 .joinField = QStringLiteral("JOBCDE"),
                 .category = category,
                 .nameEdit = name},
                {.name = field, .at = nextRow(MR), .type = ftForeignKey, .length = 4});
    }
    // Sets the key values at once, so the select this layout produces always carries A1 and 7.
    void keys() {
        textEdit(MR, QStringLiteral("SABUNN"), QStringLiteral("사번"),
                 {.name = QStringLiteral("SABUNN"), .at = nextRow(MR), .type = ftPrimaryKey})
            ->SetText(QStringLiteral("A1"));
        numEdit(MR, QStringLiteral("SER"), QStringLiteral("순번"),
                {.at = nextRow(MR), .type = ftPrimaryKey})
            ->SetValue(7);
    }
    // "(none)" tells an edit that was never placed apart from one that is empty.
    QString text(const QString& name) const {
        const auto* edit = findChild<QLineEdit*>(name);
        return edit ? edit->text() : QStringLiteral("(none)");
    }

    TkcNavigator* CA;
    TkcPanel* MR;
};

TEST_F(WorkAreaTest, ACommonCodeNameComesBackWhereItsJoinStands) {
    // Both cases load this one row by its A1/7 key; each builds a fresh screen, so edits of one
    // case never reach the next.
    exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER, KORNME, TAKCDE, SERGBN) VALUES ('A1', "
                        "7, '홍길동', 'T1', 'S1')"));
    struct Case {
        const char* name;
        std::function<void(TfZW0004&, QWidget*)> layOut;
        QString select;
        QList<SqlValue> params;
        QString carrierName; // TAKNME once loaded
        QString serviceName; // SERNME once loaded
    };
    const Case cases[] = {
        // Leading the column list, the join brings the name at once; its condition leads too,
        // so it adds no second one.
        {"a common code first in the list",
         [](TfZW0004& f, QWidget*) {
             f.commonCode(QStringLiteral("TAKCDE"), QStringLiteral("TAKNME"),
                          QStringLiteral("Z-901"));
             f.keys();
             f.commonCode(QStringLiteral("SERGBN"), QStringLiteral("SERNME"),
                          QStringLiteral("Z-902"));
         },
         "SELECT ZWA_ONE.TAKCDE,J104_1.CDENME AS TAKNME ,ZWA_ONE.SABUNN,ZWA_ONE.SER,"
         "ZWA_ONE.SERGBN,J104_2.JOBCDE,J104_2.CDENME AS SERNME From ZWA_ONE,J104 J104_1,J104 "
         "J104_2 WHERE J104_1.JOBCDE=? and ZWA_ONE.TAKCDE=J104_1.CDEKEY and ZWA_ONE.SABUNN=? and "
         "ZWA_ONE.SER=? and J104_2.JOBCDE=? and ZWA_ONE.SERGBN=J104_2.CDEKEY",
         {SqlValue("Z-901"), SqlValue("A1"), SqlValue("7"), SqlValue("Z-902")},
         QStringLiteral("택배일"),
         QStringLiteral("서비스일")},
        // A later column whose condition leads the conditions brings its job code but no name.
        {"a common code whose condition comes first",
         [](TfZW0004& f, QWidget* area) {
             textEdit(area, QStringLiteral("KORNME"), QStringLiteral("성명"),
                      {.at = nextRow(area)});
             f.commonCode(QStringLiteral("SERGBN"), QStringLiteral("SERNME"),
                          QStringLiteral("Z-902"));
             f.keys();
         },
         "SELECT ZWA_ONE.KORNME,ZWA_ONE.SERGBN,J104_1.JOBCDE,ZWA_ONE.SABUNN,ZWA_ONE.SER From "
         "ZWA_ONE,J104 J104_1 WHERE J104_1.JOBCDE=? and ZWA_ONE.SERGBN=J104_1.CDEKEY and "
         "ZWA_ONE.SABUNN=? and ZWA_ONE.SER=?",
         {SqlValue("Z-902"), SqlValue("A1"), SqlValue("7")},
         QStringLiteral("(none)"),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfZW0004 screen(c.layOut);
        // Built before the log opens, so the log counts only the load.
        const SqlFragment select = screen.MR->MakeTransSQL(tmSelect);
        EXPECT_EQ(select.text, c.select);
        EXPECT_EQ(select.params, c.params);
        // The server takes the statement as it stands.
        StatementLog log;
        EXPECT_EQ(screen.MR->SelectFromDB(), 1);
        ASSERT_EQ(log.statements().size(), 1u);
        EXPECT_EQ(log.statements()[0].sql, c.select);
        EXPECT_EQ(screen.text(QStringLiteral("SABUNN")), QStringLiteral("A1"));
        EXPECT_EQ(screen.text(QStringLiteral("TAKNME")), c.carrierName);
        EXPECT_EQ(screen.text(QStringLiteral("SERNME")), c.serviceName);
    }
}

TEST_P(AreaKindTest, AnUpdateOrDeleteThatWouldLeaveOutAKeyColumnIsRefused) {
    // SER is a key but only selected: "WHERE SABUNN=?" would touch both rows of A1.
    TfZW0001 screen(GetParam(), false, &fKDM->db, ttSelectOnly);
    exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER, KORNME) VALUES ('A1', 1, '가'), "
                        "('A1', 2, '나')"));
    screen.SABUNN->SetText(QStringLiteral("A1"));
    screen.SABUNN->SetPriviousValue(QStringLiteral("A1"));
    screen.SER->SetValue(1);
    screen.SER->SetPriviousValue(1);
    screen.KORNME->SetText(QStringLiteral("바뀜"));
    // A count of 1 lets the test show that a refused update or delete leaves the count alone.
    screen.MR->SetRecordCount(1);

    // An empty fragment is how MakeTransSQL refuses; the runners below then send nothing.
    EXPECT_TRUE(screen.MR->MakeTransSQL(tmUpdate).isEmpty());
    EXPECT_TRUE(screen.MR->MakeTransSQL(tmDelete).isEmpty());
    StatementLog log;
    // Both runner forms must refuse in silence: no statement and no message box.
    ScopedMsgDlgAnswers answers;
    EXPECT_FALSE(screen.MR->ExecTransaction(tmUpdate));
    EXPECT_FALSE(screen.MR->ExecTransaction(tmDelete));
    EXPECT_FALSE(screen.MR->ExecTransaction_New(tmUpdate));
    EXPECT_FALSE(screen.MR->ExecTransaction_New(tmDelete));
    EXPECT_TRUE(log.statements().empty());
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(screen.MR->RecordCount(), 1);
    // Both rows keep their names, so neither the update nor the delete reached either of them.
    EXPECT_EQ(rows(QStringLiteral("SELECT SER, KORNME FROM ZWA_ONE ORDER BY SER")),
              (QStringList{"1|가", "2|나"}));
}

// ---- validation ----

struct CheckCase {
    const char* name;
    std::function<void(TfZW0001&)> arrange;
    // An empty text marks a case that must pass with no message; focus then gives the widget that
    // must hold the focus after the failure.
    QString text; // empty: the record passes
    QString caption;
    std::function<QWidget*(TfZW0001&)> focus;
};

TEST_P(AreaKindTest, TheFirstFailingCheckShowsItsMessageAndTakesTheFocus) {
    const QString invalid = QStringLiteral(" 이(가) 유효하지 않습니다.\r재입력 하십시요");
    const QString required = QStringLiteral(" 은(는) 필수 입력항목입니다.\r재입력 하십시요");
    const QString dupKey = QStringLiteral(" 의 키가 중복되었습니다.\r재입력 하십시요");
    const auto storeV1 = [] {
        // Puts a stored row under the key fillValid uses, V1/1, for the duplicate cases.
        exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER, KORNME) VALUES ('V1', 1, '있음')"));
    };
    const std::vector<CheckCase> cases = {
        {"a complete record passes", [](TfZW0001&) {}, {}, {}, nullptr},
        {"an unknown code comes before an empty required field",
         [](TfZW0001& s) {
             s.TAKCDE->SetText(QStringLiteral("QQ"));
             s.KORNME->SetText(QString());
         },
         "택배사" + invalid, "유효성에러", [](TfZW0001& s) -> QWidget* { return s.TAKCDE; }},
        {"of two empty required fields the first in child order",
         [](TfZW0001& s) {
             s.KORNME->SetText(QStringLiteral("   "));
             s.AMOUNT->SetValue(0);
         },
         "성명" + required, "필수입력에러", [](TfZW0001& s) -> QWidget* { return s.KORNME; }},
        {"a numeric 0 is empty", [](TfZW0001& s) { s.AMOUNT->SetValue(0); }, "금액" + required,
         "필수입력에러", [](TfZW0001& s) -> QWidget* { return s.AMOUNT; }},
        {"a numeric 0.5 is not empty",
         [](TfZW0001& s) { s.AMOUNT->SetValue(0.5); },
         {},
         {},
         nullptr},
        {"a numeric key 0 is empty", [](TfZW0001& s) { s.SER->SetValue(0); }, "순번" + required,
         "필수입력에러", [](TfZW0001& s) -> QWidget* { return s.SER; }},
        {"a blank key is empty", [](TfZW0001& s) { s.SABUNN->SetText(QStringLiteral("  ")); },
         "사번" + required, "필수입력에러", [](TfZW0001& s) -> QWidget* { return s.SABUNN; }},
        {"a date without digits is empty", [](TfZW0001& s) { s.INDATE->SetText(QString()); },
         "입사일" + required, "필수입력에러", [](TfZW0001& s) -> QWidget* { return s.INDATE; }},
        {"a stored key reported on the key edit tagged 9999",
         [&](TfZW0001& s) {
             storeV1();
             s.SABUNN->setProperty("Tag", 9999);
         },
         "사번" + dupKey, "키중복에러", [](TfZW0001& s) -> QWidget* { return s.SABUNN; }},
        {"a stored key without a tagged edit passes here",
         [&](TfZW0001&) { storeV1(); },
         {},
         {},
         nullptr},
        {"a stored key is not tested while editing",
         [&](TfZW0001& s) {
             storeV1();
             s.SABUNN->setProperty("Tag", 9999);
             s.MR->SetCurStateMode(smEdit);
         },
         {},
         {},
         nullptr},
        {"a duplicate test that cannot run blocks the save",
         [](TfZW0001& s) { s.MR->SetTableName(QStringLiteral("ZWA_NONE")); },
         "키 중복 여부를 확인할 수 없습니다.\r잠시 후 다시 저장 하십시요", "중복체크",
         [](TfZW0001& s) -> QWidget* { return s.SABUNN; }},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears any row storeV1 left from the previous case.
        SetUp();
        // Built with joins so the code cases have TAKCDE to work with.
        TfZW0001 screen(GetParam(), true);
        screen.showActive();
        screen.fillValid();
        // Insert mode is what the duplicate cases need; the editing case switches away from it.
        screen.MR->SetCurStateMode(smInsert);
        // The focus starts on an edit no case expects, so a move to the failing edit shows.
        screen.KORNM1->setFocus();
        c.arrange(screen);

        ScopedMsgDlgAnswers answers;
        const bool passed = screen.MR->ChkTransValidation();
        if (c.text.isEmpty()) {
            EXPECT_TRUE(passed);
            EXPECT_TRUE(answers.calls().empty());
            continue;
        }
        EXPECT_FALSE(passed);
        ASSERT_EQ(answers.calls().size(), 1u);
        const MsgDlgCall& call = answers.calls().front();
        EXPECT_EQ(call.text, c.text);
        EXPECT_EQ(call.caption, c.caption);
        EXPECT_EQ(call.kind, mkWarning);
        EXPECT_EQ(call.buttons, TMessageButtons(mbOK));
        // The message box must be owned by the screen, not by the area or the edit.
        EXPECT_EQ(call.owner.data(), &screen);
        EXPECT_EQ(QApplication::focusWidget(), c.focus(screen));
    }
}

TEST_P(AreaKindTest, AnEmptyMasterForeignKeyIsRequiredOnlyWhenMarked) {
    // D_MSTCDE is left empty; as a master foreign key without a required mark it must not block
    // the save.
    TfZW0002 screen(GetParam());
    screen.D_SABUNN->SetText(QStringLiteral("D1"));
    screen.CA->SetCurStateMode(smEdit);
    ScopedMsgDlgAnswers answers;
    EXPECT_TRUE(screen.DR->ChkTransValidation());
    EXPECT_TRUE(answers.calls().empty());
}

// ---- saving ----

TEST_P(AreaKindTest, InsertingAStoredKeyShowsTheMessageAndWritesNothing) {
    // The stored row takes the key fillValid will use, V1/1.
    exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER, KORNME) VALUES ('V1', 1, '원래')"));
    TfZW0001 screen(GetParam(), false);
    screen.fillValid();
    screen.KORNME->SetText(QStringLiteral("새값"));
    screen.MR->SetCurStateMode(smInsert);

    ScopedMsgDlgAnswers answers;
    StatementLog log;
    EXPECT_TRUE(screen.MR->ChkTransValidation()); // no key edit carries the tag
    EXPECT_TRUE(answers.calls().empty());
    // Cleared so the log below holds only what the save sends.
    log.clear();

    // The save runs the duplicate query, finds V1/1, shows its message and stops before any
    // INSERT, which is why the log holds the select alone.
    EXPECT_FALSE(screen.MR->ExecTransaction_New(tmInsert));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, "이미 입력된 데이타가 존재합니다...");
    EXPECT_EQ(answers.calls()[0].caption, "중복체크");
    EXPECT_EQ(log.texts(), QStringList{"Select * From ZWA_ONE Where SABUNN =? and SER =?"});
    EXPECT_EQ(screen.MR->RecordCount(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT SABUNN, SER, KORNME FROM ZWA_ONE")),
              QStringList{"V1|1|원래"});
}

TEST_P(AreaKindTest, InsertingANewKeyWritesTheRowAndRemembersItsValues) {
    TfZW0001 screen(GetParam(), true);
    screen.fillValid(QStringLiteral("N1"));
    screen.NICKNM->SetText(QStringLiteral("호"));
    screen.MR->SetCurStateMode(smInsert);
    StatementLog log;
    ScopedMsgDlgAnswers answers;

    EXPECT_TRUE(screen.MR->ExecTransaction_New(tmInsert));
    EXPECT_TRUE(answers.calls().empty());
    // The first statement is the duplicate query, the second the insert, whose values follow the
    // column order of the insert text.
    ASSERT_EQ(log.statements().size(), 2u);
    EXPECT_EQ(log.statements()[1].params,
              (QList<SqlValue>{SqlValue("N1"), SqlValue(1.0), SqlValue("이름"), SqlValue(10.0),
                               SqlValue("20240101"), SqlValue("호"), SqlValue("20Z1"),
                               SqlValue("T1"), SqlValue("S1")}));
    EXPECT_EQ(screen.MR->RecordCount(), 1);
    // A successful save copies the saved values into the previous values, as a load would.
    EXPECT_EQ(screen.SABUNN->PriviousValue(), "N1");
    EXPECT_EQ(screen.AMOUNT->PriviousValue(), 10.0);
    EXPECT_EQ(screen.INDATE->PriviousValue(), "20240101");
    // AMOUNT is DECIMAL(14,2), so the server returns 10 as 10.00; rows() joins each row's columns
    // with '|'.
    EXPECT_EQ(rows(QStringLiteral("SELECT SABUNN, SER, KORNME, AMOUNT, INDATE, NICKNM, DPTCDE, "
                                  "TAKCDE, SERGBN FROM ZWA_ONE")),
              QStringList{"N1|1|이름|10.00|20240101|호|20Z1|T1|S1"});
}

struct SaveCase {
    const char* name;
    QString newKey;
    bool oldRowGone;
    bool saved;
    QList<SqlValue> whereParams;
    QStringList stored;
};

TEST_P(AreaKindTest, SavingAnEditedRecordUpdatesTheRowFoundByItsLoadedKey) {
    const QString update = QStringLiteral(
        "UPDATE ZWA_ONE SET SABUNN=?,SER=?,KORNME=?,AMOUNT=?,INDATE=?,NICKNM=? WHERE SABUNN=? "
        "and SER=?");
    const std::vector<SaveCase> cases = {
        {"an unchanged key",
         "A1",
         false,
         true,
         {SqlValue("A1"), SqlValue(7.0)},
         {"A1|7|신|keep me"}},
        // The columns no edit shows (MEMO) stay with the row.
        {"a changed key", "B1", false, true, {SqlValue("A1"), SqlValue(7.0)}, {"B1|7|신|keep me"}},
        {"a changed key whose old row is gone",
         "B1",
         true,
         false,
         {SqlValue("A1"), SqlValue(7.0)},
         {}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the table so each case starts from the single row inserted next.
        SetUp();
        exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER, KORNME, MEMO) VALUES ('A1', 7, "
                            "'구', 'keep me')"));
        TfZW0001 screen(GetParam(), false);
        screen.SABUNN->SetText(QStringLiteral("A1"));
        screen.SER->SetValue(7);
        // Loading sets the previous values to A1/7, which the update's WHERE then uses.
        ASSERT_EQ(screen.MR->SelectFromDB(), 1);
        screen.MR->SetCurStateMode(smEdit);
        screen.KORNME->SetText(QStringLiteral("신"));
        screen.SABUNN->SetText(c.newKey);
        // With the row gone the update matches nothing, which is how the third case makes the save
        // fail.
        if (c.oldRowGone) exec(QStringLiteral("DELETE FROM ZWA_ONE"));

        StatementLog log;
        EXPECT_EQ(screen.MR->ExecTransaction_New(tmUpdate), c.saved);
        ASSERT_EQ(log.statements().size(), 1u);
        EXPECT_EQ(log.statements()[0].sql, update);
        // The first six values are the SET list; the last two are the WHERE, and they stay the
        // loaded A1/7.0 even after SABUNN changed to B1.
        EXPECT_EQ(log.statements()[0].params.mid(6), c.whereParams);
        EXPECT_EQ(rows(QStringLiteral("SELECT SABUNN, SER, KORNME, MEMO FROM ZWA_ONE")), c.stored);
        // The previous key follows the outcome: the new key after a save, the loaded one after a
        // failure.
        EXPECT_EQ(screen.SABUNN->PriviousValue(), c.saved ? c.newKey : QStringLiteral("A1"));
        // The record count stays 1 whether or not the save went through.
        EXPECT_EQ(screen.MR->RecordCount(), 1);
    }
}

// ---- delete with the master ----

struct CascadeCase {
    const char* name;
    QStringList detailRows; // SABUNN under master M1
    // The area's own record count, set apart from the rows the server really holds.
    int recordCount;
    bool masterDeleted;
};

TEST_P(AreaKindTest, TheMasterGoesOnlyWhenTheServerHasNoDetailRowLeft) {
    const std::vector<CascadeCase> cases = {
        {"another row remains", {"D1", "D2"}, 2, false},
        {"the last row", {"D1"}, 1, true},
        {"a count of one but another row remains", {"D1", "D2"}, 1, false},
        {"the row was already gone", {}, 1, false},
    };
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // M2 and its D9 row must come through untouched, showing the delete never reaches beyond
        // M1.
        exec(QStringLiteral("INSERT INTO ZWA_MST VALUES ('M1', '본사'), ('M2', '지사')"));
        exec(QStringLiteral("INSERT INTO ZWA_DTL VALUES ('M2', 'D9', '다른')"));
        for (const QString& key : c.detailRows)
            exec(QStringLiteral("INSERT INTO ZWA_DTL VALUES ('M1', ?, '')"), {key});

        TfZW0002 screen(GetParam());
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        screen.M_MSTCDE->SetText(QStringLiteral("M1"));
        ASSERT_EQ(screen.MR->SelectFromDB(), 1);
        // Disabled so the test can tell whether deleting the master enables it again.
        screen.MR->AreaWidget()->setEnabled(false);
        screen.D_MSTCDE->SetText(QStringLiteral("M1"));
        screen.D_MSTCDE->SetPriviousValue(QStringLiteral("M1"));
        screen.D_SABUNN->SetText(QStringLiteral("D1"));
        screen.D_SABUNN->SetPriviousValue(QStringLiteral("D1"));
        // The count is set independently of the server rows; the third case shows the server's
        // rows, not the count, decide whether the master goes.
        screen.DR->SetRecordCount(c.recordCount);
        // The focus starts in the detail so a move to the master's key can be seen.
        screen.D_KORNME->setFocus();

        StatementLog log;
        screen.DR->DeleteRecord();

        QStringList expected = {"DELETE FROM ZWA_DTL  WHERE MSTCDE=? and SABUNN=?"};
        // Traced: the probe runs only after the detail delete removed a row; in the already-gone
        // case nothing was deleted, so there is no probe and the master stays, yet the count still
        // drops from 1 to 0.
        if (!c.detailRows.isEmpty()) expected << "SELECT 1 FROM ZWA_DTL WHERE MSTCDE=? LIMIT 1";
        if (c.masterDeleted) expected << "DELETE FROM ZWA_MST  WHERE MSTCDE=?";
        EXPECT_EQ(log.texts(), expected);
        EXPECT_EQ(screen.DR->RecordCount(), c.recordCount - 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT MSTCDE FROM ZWA_MST ORDER BY MSTCDE")),
                  (c.masterDeleted ? QStringList{"M2"} : QStringList{"M1", "M2"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT SABUNN FROM ZWA_DTL WHERE SABUNN = 'D9'")),
                  QStringList{"D9"});
        // Deleting the master empties its edits and their previous values, enables it again, puts
        // the focus on its key and returns the screen to browsing.
        if (c.masterDeleted) {
            EXPECT_EQ(screen.M_MSTCDE->Text(), "");
            EXPECT_EQ(screen.M_MSTNME->Text(), "");
            EXPECT_EQ(screen.M_MSTCDE->PriviousValue(), "");
            EXPECT_TRUE(screen.MR->AreaWidget()->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), screen.M_MSTCDE);
            EXPECT_EQ(screen.CA->GetCurStateMode(), smBrowse);
        } else {
            EXPECT_EQ(screen.M_MSTNME->Text(), "본사");
            EXPECT_FALSE(screen.MR->AreaWidget()->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), screen.D_KORNME);
        }
    }
}

// ---- loading and cancelling ----

TEST_P(AreaKindTest, LoadingLeavesTheLastRowInTheEditsAndCountsTheRows) {
    exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER, KORNME, AMOUNT, INDATE) VALUES "
                        "('A1', 1, '가', 100, '20230101'), ('A1', 2, '나', 200, '20230202'), "
                        "('A1', 3, '다', 1500.50, '20240305'), ('B1', 9, '라', 1, '')"));
    TfZW0001 screen(GetParam(), false);
    // Edit mode is set first so the test shows that a load returns the screen to browsing.
    screen.MR->SetCurStateMode(smEdit);

    // Typed parameters, and a server date that comes back with its separators.
    EXPECT_EQ(screen.MR->SelectFromDB(
                  QStringLiteral("SELECT SABUNN, SER, KORNME, AMOUNT, CAST(INDATE AS DATE) AS "
                                 "INDATE FROM ZWA_ONE WHERE SABUNN = ? ORDER BY SER"),
                  {SqlValue("A1")}),
              3);
    // Three rows come back; the edits keep the last of them, SER 3, and its values become the
    // previous values.
    EXPECT_EQ(screen.MR->RecordCount(), 3);
    EXPECT_EQ(screen.SER->Value(), 3.0);
    EXPECT_EQ(screen.KORNME->Text(), "다");
    EXPECT_EQ(screen.KORNME->PriviousValue(), "다");
    EXPECT_EQ(screen.AMOUNT->Value(), 1500.5);
    EXPECT_EQ(screen.AMOUNT->PriviousValue(), 1500.5);
    EXPECT_EQ(screen.INDATE->Text(), "20240305");
    // Text gives the eight stored digits while EditText shows the date with separators.
    EXPECT_EQ(screen.INDATE->EditText(), "2024-03-05");
    EXPECT_EQ(screen.INDATE->PriviousValue(), "20240305");
    EXPECT_EQ(screen.CA->GetCurStateMode(), smBrowse);
    EXPECT_FALSE(screen.MR->GetPrimaryKeyChange());

    // The one-argument form, as the screens have always called it.
    EXPECT_EQ(screen.MR->SelectFromDB(
                  QStringLiteral("SELECT KORNME FROM ZWA_ONE WHERE SABUNN = 'B1' AND SER = 9")),
              1);
    EXPECT_EQ(screen.KORNME->Text(), "라");

    // A failing query changes nothing and says nothing.
    ScopedMsgDlgAnswers answers;
    // The bad column fails the query; the edits and the count still hold what the B1 load left,
    // and no message is shown.
    EXPECT_EQ(screen.MR->SelectFromDB(QStringLiteral("SELECT NOPE FROM ZWA_ONE")), 0);
    EXPECT_EQ(screen.KORNME->Text(), "라");
    EXPECT_EQ(screen.MR->RecordCount(), 1);
    EXPECT_TRUE(answers.calls().empty());
}

struct CancelCase {
    const char* name;
    bool typed; // a typed change moves the area from browsing to editing
    TStateMode stateAfter;
};

TEST_P(AreaKindTest, CancelBringsBackTheLoadedValues) {
    const std::vector<CancelCase> cases = {
        {"after a typed change", true, smBrowse},
        {"while still browsing", false, smBrowse},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER, KORNME, AMOUNT, INDATE) VALUES "
                            "('A1', 7, '원래', 300, '20240305')"));
        TfZW0001 screen(GetParam(), false);
        screen.showActive();
        screen.SABUNN->SetText(QStringLiteral("A1"));
        screen.SER->SetValue(7);
        ASSERT_EQ(screen.MR->SelectFromDB(), 1);

        // These changes go in by code; only the typed case below is asserted to move the screen
        // into editing.
        screen.AMOUNT->SetValue(999);
        screen.INDATE->SetText(QStringLiteral("20991231"));
        if (c.typed) {
            screen.KORNME->setFocus();
            QTest::keyClicks(screen.KORNME, QStringLiteral("x"));
            ASSERT_EQ(screen.CA->GetCurStateMode(), smEdit);
            ASSERT_TRUE(screen.MR->Dirty());
        } else {
            screen.KORNME->SetText(QStringLiteral("바뀜"));
        }

        // Cancel restores every edit from its previous value, and in both cases the screen ends up
        // browsing.
        EXPECT_TRUE(screen.MR->CancelRecord());
        EXPECT_EQ(screen.KORNME->Text(), "원래");
        EXPECT_EQ(screen.AMOUNT->Value(), 300.0);
        EXPECT_EQ(screen.INDATE->Text(), "20240305");
        EXPECT_EQ(screen.CA->GetCurStateMode(), c.stateAfter);
    }
}

TEST_P(AreaKindTest, ClearingEmptiesValuesAndPreviousValuesWithoutMarkingTheArea) {
    TfZW0001 screen(GetParam(), true);
    screen.showActive();
    screen.fillValid();
    // Copies the current values into the previous ones, so clearing has previous values to empty.
    screen.MR->PriviousValueChange();
    screen.KORNME->setFocus(); // a focused edit tracks its changes
    int dirtyEvents = 0;
    // Counts every dirty-state notification; clearing must raise none.
    screen.MR->OnDirtyChange = [&](QObject*, bool) { ++dirtyEvents; };

    screen.MR->clearData();
    // StoredValue is read through the common base, so a text, a pop edit and a calendar edit are
    // checked the same way.
    for (TkcBoundEdit* edit :
         {static_cast<TkcBoundEdit*>(screen.SABUNN), static_cast<TkcBoundEdit*>(screen.TAKCDE),
          static_cast<TkcBoundEdit*>(screen.INDATE)}) {
        EXPECT_EQ(edit->StoredValue(), "");
        EXPECT_EQ(edit->PriviousStoredValue(), "");
    }
    EXPECT_EQ(screen.AMOUNT->Value(), 0.0);
    EXPECT_EQ(screen.AMOUNT->PriviousValue(), 0.0);
    EXPECT_EQ(screen.KORNME->Text(), "");
    EXPECT_EQ(dirtyEvents, 0);
    EXPECT_FALSE(screen.MR->Dirty());
    // Clearing also leaves the delete flag unset.
    EXPECT_FALSE(screen.MR->GetDeleBool());
}

// ---- keys and the master's key ----

TEST_P(AreaKindTest, KeyControlsAreOrderedByTabOrderAndNamedInChildOrder) {
    TfZW0001 screen(GetParam(), false);
    // The key field names follow child order, while the first and last key objects follow tab
    // order, as the swap below shows.
    EXPECT_EQ(screen.MR->GetPrimaryFieldList(), (QStringList{"SABUNN", "SER"}));
    EXPECT_EQ(screen.MR->GetFirstPrimaryObject(), screen.SABUNN);
    EXPECT_EQ(screen.MR->GetLastPrimaryObject(), screen.SER);
    QWidget::setTabOrder(screen.SER, screen.SABUNN);
    EXPECT_EQ(screen.MR->GetFirstPrimaryObject(), screen.SER);
    EXPECT_EQ(screen.MR->GetLastPrimaryObject(), screen.SABUNN);

    // A host with no parent, so the unique_ptr alone owns and deletes it.
    const std::unique_ptr<QWidget> bareHost(makeArea(GetParam(), nullptr).widget);
    TkcWorkAreaCore& bare = *WorkAreaCoreOf(bareHost.get());
    TkcAreaAttr attr;
    // A default attribute and no edits: every key query must answer empty, null or false rather
    // than fail.
    bare.init(attr);
    EXPECT_TRUE(bare.GetPrimaryObjectList().ObjectList.empty());
    EXPECT_TRUE(bare.GetPrimaryFieldList().isEmpty());
    EXPECT_EQ(bare.GetFirstPrimaryObject(), nullptr);
    EXPECT_FALSE(bare.GetPrimaryKeyChange());
    EXPECT_FALSE(bare.HasPrimaryFieldList());
}

TEST_P(AreaKindTest, ANewDetailRecordTakesTheMastersKey) {
    TfZW0002 screen(GetParam());
    screen.M_MSTCDE->SetText(QStringLiteral("A001"));
    // A new detail record copies the master's key into the master foreign key, empties the other
    // edits and puts the screen into inserting.
    screen.DR->NewRecord();
    EXPECT_EQ(screen.D_MSTCDE->Text(), "A001");
    EXPECT_EQ(screen.D_SABUNN->Text(), "");
    EXPECT_EQ(screen.CA->GetCurStateMode(), smInsert);
    // Asked with a lowercase field name, the lookup answers an empty string here.
    EXPECT_EQ(screen.DR->GetMasterKeyValue(QStringLiteral("mstcde")), "");
    EXPECT_EQ(screen.MR->GetDetailArea(), screen.DR->AreaWidget());
}

// ---- runner ----

TEST_F(WorkAreaTest, TheNavigatorTakesTheOpenConnectionOfTheDataModule) {
    // Connects first only if the data module isn't already connected, so the test holds either
    // way.
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    TkcNavigator bar;
    ScopedMsgDlgAnswers answers;
    // Handed an open connection, Init accepts it and shows no message.
    EXPECT_TRUE(bar.Init(&fKDM->db));
    EXPECT_EQ(bar.DataSource(), &fKDM->db);
    EXPECT_TRUE(answers.calls().empty());
}

TEST_P(AreaKindTest, TheRunnerAnswersFalseInsteadOfRaising) {
    // A null data source builds the screen with no connection at all.
    TfZW0001 offline(GetParam(), false, nullptr);
    offline.fillValid();
    StatementLog log;
    ScopedMsgDlgAnswers answers;
    EXPECT_FALSE(offline.MR->ExecTransaction(tmInsert));
    EXPECT_FALSE(offline.MR->RunSQL(QStringLiteral("SELECT 1"), tmSelect));
    EXPECT_FALSE(offline.MR->RunSQL(QStringLiteral("SELECT 1"), tmDupCheck));
    EXPECT_EQ(offline.MR->SelectFromDB(), 0);
    EXPECT_EQ(offline.MR->RecordCount(), 0);
    // With no connection every call answers false or 0 and nothing reaches the log.
    EXPECT_TRUE(log.statements().empty());

    TfZW0001 screen(GetParam(), false);
    // Both a select through RunSQL and a select transaction answer true while the log stays empty.
    EXPECT_TRUE(screen.MR->RunSQL(QStringLiteral("SELECT 1"), tmSelect));
    EXPECT_TRUE(screen.MR->ExecTransaction(tmSelect));
    EXPECT_TRUE(log.statements().empty());
    bool ok = true;
    // A statement on a missing table is turned into false; no exception leaves the runner.
    EXPECT_NO_THROW(
        ok = screen.MR->RunSQL(QStringLiteral("INSERT INTO ZWA_NONE VALUES (1)"), tmInsert));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(screen.MR->RunSelect(SqlFragment(QStringLiteral("SELECT NOPE")), tmSelect));
    EXPECT_TRUE(answers.calls().empty());

    // Double quotes go to the server as single quotes; values travel beside the text.
    exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER) VALUES ('A1', 1)"));
    log.clear();
    EXPECT_TRUE(screen.MR->RunSQL(
        SqlFragment(QStringLiteral("UPDATE ZWA_ONE SET KORNME = \"q\" WHERE SABUNN = ?"), {"A1"}),
        tmUpdate));
    // The double quotes around q arrive as single quotes, and the key travels as a parameter, not
    // in the text.
    EXPECT_EQ(log.texts(), QStringList{"UPDATE ZWA_ONE SET KORNME = 'q' WHERE SABUNN = ?"});
    EXPECT_EQ(screen.MR->LastRowsAffected(), 1);
    // For a duplicate check the answer is whether a row came back: true with a row, false with
    // none.
    EXPECT_TRUE(screen.MR->RunSQL(QStringLiteral("SELECT 1 FROM ZWA_ONE"), tmDupCheck));
    EXPECT_FALSE(
        screen.MR->RunSQL(QStringLiteral("SELECT 1 FROM ZWA_ONE WHERE SABUNN = 'X'"), tmDupCheck));

    // A mode outside the list sends nothing, whatever the statement.
    log.clear();
    // One past the last enumerator, a mode the runners don't know.
    const auto noMode = static_cast<TTransactionMode>(EnumMemberCount<TTransactionMode>);
    EXPECT_FALSE(screen.MR->RunSQL(QStringLiteral("DELETE FROM ZWA_ONE"), noMode));
    // -1 shows that no statement ran, unlike 0, which would mean one ran and touched no row.
    EXPECT_EQ(screen.MR->LastRowsAffected(), -1);
    EXPECT_FALSE(screen.MR->RunSelect(SqlFragment(QStringLiteral("SELECT 1")), noMode));
    EXPECT_TRUE(log.statements().empty());
    // The DELETE with the unknown mode never ran, so the A1 row is still there.
    EXPECT_EQ(rows(QStringLiteral("SELECT SABUNN FROM ZWA_ONE")), QStringList{"A1"});
}

TEST_P(AreaKindTest, InsertAndDeleteKeepTheRecordCount) {
    TfZW0001 screen(GetParam(), false);
    screen.fillValid();
    // Without a duplicate check first, the insert goes straight through and the count becomes 1.
    EXPECT_TRUE(screen.MR->ExecTransaction(tmInsert));
    EXPECT_EQ(screen.MR->RecordCount(), 1);
    // The delete matches on the previous values, so they are copied from the current ones first.
    screen.MR->PriviousValueChange();
    EXPECT_TRUE(screen.MR->ExecTransaction(tmDelete));
    EXPECT_EQ(screen.MR->RecordCount(), 0);
    EXPECT_TRUE(screen.MR->ExecTransaction(tmDelete)); // nothing left; never below 0
    EXPECT_EQ(screen.MR->RecordCount(), 0);
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM ZWA_ONE")).isEmpty());
}

// ---- the duplicate test on every host ----

// A day record on ZWA_DAY keyed by a calendar edit.
class TfZW0003 : public TSuperForm {
public:
    // A date-keyed area whose key is a calendar edit, to show how a date key is written and
    // compared.
    explicit TfZW0003(HostKind kind) {
        setObjectName(QStringLiteral("fZW0003"));
        resize(400, 300);
        CA = new TkcNavigator(this);
        CA->move(0, 250);
        kcNavi = CA;
        CA->SetDataSource(&fKDM->db);
        const AreaOnHost host = makeArea(kind, this);
        MR = host.area;
        host.widget->setGeometry(0, 0, 400, 240);
        DAYDTE = calEdit(host.body, QStringLiteral("DAYDTE"), QStringLiteral("일자"),
                         {.at = nextRow(host.body), .type = ftPrimaryKey});
        MEMO = textEdit(host.body, QStringLiteral("MEMO"), QStringLiteral("메모"),
                        {.at = nextRow(host.body)});
        attr.AreaMode = amMR;
        attr.Navigator = CA;
        attr.TableName = QStringLiteral("ZWA_DAY");
        MR->init(attr);
    }

    TkcNavigator* CA;
    TkcWorkAreaCore* MR;
    TkcAreaAttr attr;
    TkcCalEdit* DAYDTE;
    TkcEdit* MEMO;
};

TEST_P(AreaKindTest, TheDuplicateTestRunsItsQueryAndAnswersWhetherTheKeyIsStored) {
    TfZW0001 screen(GetParam(), false);
    screen.fillValid();
    StatementLog log;
    ScopedMsgDlgAnswers answers;

    // Neither form finds a row for V1/1, and both send the same duplicate query.
    EXPECT_FALSE(screen.MR->ExecTransaction(tmDupCheck));
    EXPECT_FALSE(screen.MR->ChkDuplication());
    EXPECT_EQ(log.texts(), (QStringList{"Select * From ZWA_ONE Where SABUNN =? and SER =?",
                                        "Select * From ZWA_ONE Where SABUNN =? and SER =?"}));
    EXPECT_TRUE(answers.calls().empty());

    exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER) VALUES ('V1', 1)"));
    EXPECT_TRUE(screen.MR->ChkDuplication());
    EXPECT_TRUE(screen.MR->ExecTransaction(tmDupCheck));
    // Only the transaction form shows the message; ChkDuplication answers in silence.
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, "이미 입력된 데이타가 존재합니다...");
    EXPECT_EQ(answers.calls()[0].caption, "중복체크");
}

TEST_P(AreaKindTest, SavingALoadedRowWithATaggedKeyDoesNotFindItselfAsADuplicate) {
    exec(QStringLiteral("INSERT INTO ZWA_ONE (SABUNN, SER, KORNME, AMOUNT, INDATE) VALUES "
                        "('V1', 1, '원래', 10, '20240101')"));
    TfZW0001 screen(GetParam(), false);
    // Tagged before the load, so validation would run the duplicate test if the mode allowed it.
    screen.SABUNN->setProperty("Tag", 9999);
    screen.SABUNN->SetText(QStringLiteral("V1"));
    screen.SER->SetValue(1);
    ASSERT_EQ(screen.MR->SelectFromDB(), 1);
    // In edit mode validation skips the duplicate test, so the loaded row is never reported as its
    // own duplicate and no statement is sent.
    screen.MR->SetCurStateMode(smEdit);
    screen.KORNME->SetText(QStringLiteral("새이름"));

    StatementLog log;
    ScopedMsgDlgAnswers answers;
    EXPECT_TRUE(screen.MR->ChkTransValidation());
    EXPECT_TRUE(log.statements().empty());
    EXPECT_TRUE(screen.MR->ExecTransaction_New(tmUpdate));
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rows(QStringLiteral("SELECT SABUNN, SER, KORNME FROM ZWA_ONE")),
              QStringList{"V1|1|새이름"});
}

TEST_P(AreaKindTest, ADateKeyIsWrittenAndComparedAsItsEightDigits) {
    TfZW0003 screen(GetParam());
    screen.DAYDTE->SetText(QStringLiteral("20240305"));
    screen.MEMO->SetText(QStringLiteral("메모"));
    // The edit shows separators, but every statement below must carry the eight digits.
    ASSERT_EQ(screen.DAYDTE->EditText(), "2024-03-05");

    const QList<SqlValue> key = {SqlValue("20240305")};
    EXPECT_EQ(screen.MR->MakeTransSQL(tmDupCheck).params, key);
    EXPECT_EQ(screen.MR->MakeTransSQL(tmSelect).params, key);
    EXPECT_EQ(screen.MR->MakeTransSQL(tmInsert).params,
              (QList<SqlValue>{SqlValue("20240305"), SqlValue("메모")}));
    // The key appears twice in the update: once in the SET list and once in the WHERE.
    EXPECT_EQ(screen.MR->MakeTransSQL(tmUpdate).params,
              (QList<SqlValue>{SqlValue("20240305"), SqlValue("메모"), SqlValue("20240305")}));

    ScopedMsgDlgAnswers answers;
    screen.MR->SetCurStateMode(smInsert);
    EXPECT_TRUE(screen.MR->ExecTransaction_New(tmInsert));
    EXPECT_EQ(rows(QStringLiteral("SELECT DAYDTE, MEMO FROM ZWA_DAY")),
              QStringList{"20240305|메모"});
    EXPECT_EQ(screen.DAYDTE->PriviousValue(), "20240305");

    // The stored row is found by the key as shown, so a second insert is refused.
    EXPECT_TRUE(screen.MR->ChkDuplication());
    EXPECT_FALSE(screen.MR->ExecTransaction_New(tmInsert));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].caption, "중복체크");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ZWA_DAY")), QStringList{"1"});

    // Once tagged, validation runs the duplicate test too and reports it under the edit's caption.
    screen.DAYDTE->setProperty("Tag", 9999);
    EXPECT_FALSE(screen.MR->ChkTransValidation());
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[1].text, "일자 의 키가 중복되었습니다.\r재입력 하십시요");

    // The load finds the stored day by the same eight digits.
    EXPECT_EQ(screen.MR->SelectFromDB(), 1);
    EXPECT_EQ(screen.MEMO->Text(), "메모");
}

// ---- what only one container does ----

TEST_F(WorkAreaTest, EnteringAGroupBoxAreaReturnsTheScreenToBrowsing) {
    TfZW0001 screen(HostKind::GroupBox, false);
    // A null result means the host built was not a group box, and the rest of the test would mean
    // nothing.
    auto* box = qobject_cast<TkcGroupBox*>(screen.MRw);
    ASSERT_NE(box, nullptr);
    screen.showActive();
    // The focus starts outside the box so moving it to KORNME counts as entering the area.
    screen.CA->setFocus();
    screen.CA->SetCurStateMode(smInsert);
    screen.KORNME->setFocus();
    // Lets Qt deliver the focus events before the state is read.
    QApplication::processEvents();
    EXPECT_TRUE(box->Activated());
    EXPECT_EQ(screen.CA->GetCurStateMode(), smBrowse);

    // A new record starts on the first key and stays inserting.
    screen.CA->setFocus();
    screen.MR->NewRecord();
    EXPECT_EQ(QApplication::focusWidget(), screen.SABUNN);
    EXPECT_EQ(screen.CA->GetCurStateMode(), smInsert);
}

TEST_F(WorkAreaTest, AScrollBoxAreaScrollsToItsLowestEditAndItsEditsMarkIt) {
    TfZW0001 screen(HostKind::ScrollBox, false);
    auto* box = qobject_cast<TkcScrollBox*>(screen.MRw);
    ASSERT_NE(box, nullptr);
    // Made smaller than the edits need, so the box must scroll.
    box->resize(300, 60);
    screen.showActive();
    QApplication::processEvents();
    // The body grows to reach the lowest edit, which is OTHER on a screen built without joins.
    EXPECT_GE(box->Body()->height(), screen.OTHER->geometry().bottom());
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(screen.KORNME->ParentArea(), box->Body());
    EXPECT_EQ(AreaLinkOf(box->Body())->AreaKind(), TkcAreaKind::ScrollBox);

    int dirtyEvents = 0;
    screen.MR->OnDirtyChange = [&](QObject* sender, bool) {
        ++dirtyEvents;
        // The notification names the scroll box, not the body that holds the edits.
        EXPECT_EQ(sender, box);
    };
    screen.KORNME->setFocus();
    QTest::keyClicks(screen.KORNME, QStringLiteral("x"));
    EXPECT_GT(dirtyEvents, 0);
    EXPECT_TRUE(screen.MR->Dirty());
    EXPECT_EQ(screen.CA->GetCurStateMode(), smEdit);
}

// ---- pop-edit code check ----

struct CodeCase {
    const char* name;
    PopupQuery query;
    QString code;
    QString sql;
    QList<SqlValue> params;
    bool found;
    QString name_;
};

TEST_F(WorkAreaTest, ACodeIsCheckedWithItsPopupStatement) {
    // Traced through the cases: keywords are upper-cased, each bracketed title becomes a comment,
    // the popup's own condition is kept and the code added with AND, a condition with OR is put in
    // parentheses, ORDER BY is dropped, WHERE is added when missing, a leading * is removed,
    // double quotes become single quotes, the typed code is passed unchanged, and the popup's own
    // values precede the code.
    const std::vector<CodeCase> cases = {
        {"its own condition kept, the code added with AND",
         "select DPTCDE[코드],DPTNME[코드명] from I102 WHERE (SUBSTRING(DPTCDE,1,2) = '20')",
         "20Z1",
         "SELECT DPTCDE/*코드*/,DPTNME/*코드명*/ FROM I102 WHERE (SUBSTRING(DPTCDE,1,2) = '20') "
         "AND DPTCDE = ?",
         {SqlValue("20Z1")},
         true,
         "시험부서"},
        {"a code outside its own condition",
         "select DPTCDE[코드],DPTNME[코드명] from I102 WHERE (SUBSTRING(DPTCDE,1,2) = '20')",
         "Z902",
         "SELECT DPTCDE/*코드*/,DPTNME/*코드명*/ FROM I102 WHERE (SUBSTRING(DPTCDE,1,2) = '20') "
         "AND DPTCDE = ?",
         {SqlValue("Z902")},
         false,
         ""},
        {"a condition with OR put in parentheses",
         "select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE = 'Z-901' or JOBCDE = 'Z-902'",
         "S1",
         "SELECT CDEKEY/*코드*/, CDENME/*코드명*/ FROM J104 WHERE (JOBCDE = 'Z-901' OR JOBCDE = "
         "'Z-902') AND CDEKEY = ?",
         {SqlValue("S1")},
         true,
         "서비스일"},
        {"an unknown code under a condition with OR",
         "select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE = 'Z-901' or JOBCDE = 'Z-902'",
         "QQ",
         "SELECT CDEKEY/*코드*/, CDENME/*코드명*/ FROM J104 WHERE (JOBCDE = 'Z-901' OR JOBCDE = "
         "'Z-902') AND CDEKEY = ?",
         {SqlValue("QQ")},
         false,
         ""},
        {"ORDER BY left out",
         "select CDEKEY[코드], CDENME[코드명], IF(CDENME='배송지연','011',CDEKEY) as SORT from "
         "J104 "
         "WHERE JOBCDE = 'Z-901' AND REMARK = 'Y' ORDER BY 3",
         "T1",
         "SELECT CDEKEY/*코드*/, CDENME/*코드명*/, IF(CDENME='배송지연','011',CDEKEY) AS SORT FROM "
         "J104 WHERE JOBCDE = 'Z-901' AND REMARK = 'Y' AND CDEKEY = ?",
         {SqlValue("T1")},
         true,
         "택배일"},
        {"no condition of its own",
         "Select DPTCDE[코드], DPTNME[코드명] from I102",
         "20Z1",
         "SELECT DPTCDE/*코드*/, DPTNME/*코드명*/ FROM I102 WHERE DPTCDE = ?",
         {SqlValue("20Z1")},
         true,
         "시험부서"},
        {"return marks, a blank before the title and double quotes",
         "select *CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE = \"Z-901\"",
         "T1",
         "SELECT CDEKEY /*코드*/,CDENME /*코드명*/ FROM J104 WHERE JOBCDE = 'Z-901' AND CDEKEY = ?",
         {SqlValue("T1")},
         true,
         "택배일"},
        {"the typed code is not upper-cased",
         kCarrierQuery,
         "t1",
         "SELECT CDEKEY/*코드*/, CDENME/*코드명*/ FROM J104 WHERE JOBCDE = 'Z-901' AND CDEKEY = ?",
         {SqlValue("t1")},
         true,
         "택배일"},
        {"a stored code with an empty name",
         kCarrierQuery,
         "T2",
         "SELECT CDEKEY/*코드*/, CDENME/*코드명*/ FROM J104 WHERE JOBCDE = 'Z-901' AND CDEKEY = ?",
         {SqlValue("T2")},
         true,
         ""},
        {"the popup's own values before the code",
         PopupQuery(
             QStringLiteral("select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE = ?"),
             {SqlValue("Z-902")}),
         "S1",
         "SELECT CDEKEY/*코드*/, CDENME/*코드명*/ FROM J104 WHERE JOBCDE = ? AND CDEKEY = ?",
         {SqlValue("Z-902"), SqlValue("S1")},
         true,
         "서비스일"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Edits with no parent or area, so only ValidatePopCode acts on them.
        TkcPopEdit edit;
        TkcEdit nameEdit;
        edit.SetText(c.code);
        // An old name is set first so each case shows it replaced or cleared.
        nameEdit.SetText(QStringLiteral("전의 이름"));
        StatementLog log;
        EXPECT_EQ(ValidatePopCode(&fKDM->db, c.query, &edit, &nameEdit), c.found);
        ASSERT_EQ(log.statements().size(), 1u);
        EXPECT_EQ(log.statements()[0].sql, c.sql);
        EXPECT_EQ(log.statements()[0].params, c.params);
        // A code that is found stays; one that is not found is emptied.
        EXPECT_EQ(edit.Text(), c.found ? c.code : QString());
        // The name edit takes the row's name, which for T2 is empty even though the code is found.
        EXPECT_EQ(nameEdit.Text(), c.name_);
    }
}

TEST_F(WorkAreaTest, WithoutAConnectionTheCodeCheckTouchesNothing) {
    TkcPopEdit edit;
    TkcEdit nameEdit;
    edit.SetText(QStringLiteral("T1"));
    nameEdit.SetText(QStringLiteral("이름"));
    StatementLog log;
    // Without a connection the check answers false and neither edit changes.
    EXPECT_FALSE(ValidatePopCode(nullptr, kCarrierQuery, &edit, &nameEdit));
    EXPECT_EQ(edit.Text(), "T1");
    EXPECT_EQ(nameEdit.Text(), "이름");
    EXPECT_TRUE(log.statements().empty());
}

TEST_P(AreaKindTest, LeavingAPopEditWithAnUnknownCodeEmptiesBothAndKeepsTheFocus) {
    TfZW0001 screen(GetParam(), true);
    screen.showActive();
    screen.TAKCDE->setFocus();
    // Typed, not set, so the edit tracks the change and checks it on leaving.
    QTest::keyClicks(screen.TAKCDE, QStringLiteral("QQ"));
    screen.TAKNME->SetText(QStringLiteral("남은 이름"));

    StatementLog log;
    // Leaving the edit starts the code check; processEvents lets the focus change and the check
    // run.
    screen.KORNME->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(log.statements().size(), 1u);
    EXPECT_EQ(screen.TAKCDE->Text(), "");
    EXPECT_EQ(screen.TAKNME->Text(), "");
    // The unknown code empties both edits and the focus goes back to the pop edit.
    EXPECT_EQ(QApplication::focusWidget(), screen.TAKCDE);

    // A known code goes on and brings its name.
    QTest::keyClicks(screen.TAKCDE, QStringLiteral("T1"));
    screen.KORNME->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(screen.TAKNME->Text(), "택배일");
    EXPECT_EQ(QApplication::focusWidget(), screen.KORNME);
}

TEST_P(AreaKindTest, LeavingAnEmptiedPopEditClearsItsNameWithoutAServerCall) {
    TfZW0001 screen(GetParam(), true);
    screen.showActive();
    screen.TAKCDE->SetText(QStringLiteral("T1"));
    screen.TAKNME->SetText(QStringLiteral("택배일"));
    screen.TAKCDE->setFocus();
    screen.TAKCDE->selectAll();
    // Selecting all and pressing Backspace empties the code as a user would.
    QTest::keyClick(screen.TAKCDE, Qt::Key_Backspace);

    StatementLog log;
    screen.KORNME->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(screen.TAKNME->Text(), "");
    // An empty code clears its name without asking the server, and the focus moves on.
    EXPECT_TRUE(log.statements().empty());
    EXPECT_EQ(QApplication::focusWidget(), screen.KORNME);
}

} // namespace
