// The fee lookup, the customer scope and balance and the data module's smaller routines,
// against the real data server with the demo rates, zones and balances. Rows the cases need
// beyond the demo (customers, shipments, broken zones) are added here and removed again.

#include "tests/support/ClientEnvironment.h"
#include "tests/support/QtPrint.h"
#include "platform/DataError.h"
#include "platform/Decimal.h"
#include "shell/KDM.h"
#include "shell/rules/PopupQuery.h"
#include "tests/support/QtAppEnvironment.h"
#include "platform/RegistryKey.h"
#include "shell/Session.h"
#include "tests/support/TestEnv.h"
#include "shell/rules/TextRoutines.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kNoRate = QStringLiteral("해당 중량값에 대한 요금내역이 없습니다.");
const QString kDataError = QStringLiteral("요금 데이터 등록 중에 에러가 발생하였습니다.");

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

Decimal D(const char* text) {
    return Decimal::fromText(U(text));
}

// A connection of its own for arranging and checking rows; closed by the environment while
// the HTTP layer still stands (a static one would close its session after it is gone).
std::unique_ptr<RemoteConnection> gAdmin;

RemoteConnection& admin() {
    if (!gAdmin) {
        gAdmin = std::make_unique<RemoteConnection>();
        TestEnv::configure(*gAdmin, QStringLiteral("Server1"), QStringLiteral("fees-test"));
    }
    return *gAdmin;
}

void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

QString value(const QString& sql, const QList<SqlValue>& params = {}) {
    const ExecResult r = admin().execute(sql, params);
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return QStringLiteral("<none>");
    return r.resultSets.front().cell(0, 0);
}

// Rows the cases add to the demo data, removed before and after the run.
void removeTestRows() {
    exec(QStringLiteral("delete from L003 where CUSCDE like 'FT%'"));
    exec(QStringLiteral("delete from L005 where CUSCDE like 'FT%'"));
    exec(QStringLiteral("delete from L009 where CUSCDE like 'FT%'"));
    exec(QStringLiteral("delete from L111 where DUNCDE like 'FT-%'"));
    exec(QStringLiteral("delete from L222 where DUNCDE like 'FT-%'"));
    exec(QStringLiteral("delete from J104 where JOBCDE in ('W-002', 'R-102') and CDEKEY in "
                        "('07', '08', '09', 'ZW')"));
    exec(QStringLiteral("delete from R019 where GUKGAA in ('ZZ', 'ZY', 'ZX', 'QQ')"));
    exec(QStringLiteral("delete from J105 where JOBCDE like 'FT-%'"));
    exec(QStringLiteral("delete from J707 where ZIPCDE like 'FT-%'"));
}

void addTestRows() {
    // Customers: EMS discounts, price grades (07 to 09 name columns R002 lacks or must not
    // use), staff-assignment kinds and print flags.
    exec(U("insert into L003 (CUSCDE, CUSNME, HALRAT, DANGBN, BIZSAB, ENDDAT, CTCBAE, PRNJUM, "
           "PRNADD, PIKAMT, CUSDAN, GIPCDE) values "
           "('FT00001', '할인고객', 15, '', '', '', '', 'Y', 'N', 2500.50, 1800, ''), "
           "('FT00002', '우대고객', 34.8, '02', '', '', '', 'N', 'Y', 0, 0, ''), "
           "('FT00003', '일반고객', 10, '01', '', '', '', '', '', 0, 0, ''), "
           "('FT00004', '없는단가', 10, '09', '', '', '', '', '', 0, 0, ''), "
           "('FT00005', '키단가', 10, '08', '', '', '', '', '', 0, 0, ''), "
           "('FT00006', '위험단가', 10, '07', '', '', '', '', '', 0, 0, ''), "
           "('FT00009', '해지대리점고객', 0, '', '41000001', '20231231', '', '', '', 0, 0, ''), "
           "('FT00010', 'D고객', 0, '', '', '', 'D', '', '', 0, 0, ''), "
           "('FT00011', 'C고객', 0, '', '', '', 'C', '', '', 0, 0, ''), "
           "('FT00012', '계약고객', 0, '', '', '', '', '', '', 0, 0, '')"));
    exec(QStringLiteral("insert into L005 (CUSCDE, TAKCDE) values ('FT00001', '03')"));
    exec(QStringLiteral("insert into L009 (CUSCDE) values ('FT00012')"));
    exec(QStringLiteral("insert into J104 (JOBCDE, CDEKEY, CDENME, JOBNME) values "
                        "('W-002', '09', 'no column', 'YOGUM9'), "
                        "('W-002', '08', 'key column', 'GUKGAA'), "
                        "('W-002', '07', 'expression', 'YOOGUM*2'), "
                        "('R-102', 'ZW', 'no column', '99')"));
    // Zones whose columns the rate tables lack.
    exec(QStringLiteral("insert into R019 (GUKGAA, SERGBN, GUNYOK) values "
                        "('ZZ', '04', '12'), ('ZY', '05', '12'), "
                        "('ZX', '04', '1YOGM;--')"));
    // Shipments of the test customers; the March 2024 ones count in the balance.
    exec(QStringLiteral(
        "insert into L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, AIRAMT, DOOAMT, PIKCHK, PIKPRN, "
        "BUNRUU, OWNZIP, SNDZIP) values "
        "('FT-W1', 'FT00001', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W2', 'FT00002', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W3', 'FT00003', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W4', 'FT00004', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W5', 'FT00005', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W6', 'FT00006', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-B1', 'QX00001', '20240309', '20240310', 12000, 15000, '1', 'Y', '', '', ''), "
        "('FT-B2', 'QX00001', '20240314', '20240315', 8000, 0, '1', 'Y', '', '', ''), "
        "('FT-B3', 'QX00001', '20240315', '20240316', 9000, 0, '1', 'Y', '', '', ''), "
        "('FT-B4', 'QX00001', '20240228', '20240229', 4000, 0, '1', 'Y', '', '', ''), "
        "('FT-B5', 'QX00002', '20240309', '20240310', 50000, 0, '1', 'Y', '', '', '')"));
}

class FeesEnvironment : public ClientEnvironment {
public:
    void SetUp() override {
        ClientEnvironment::SetUp();
        removeTestRows();
        addTestRows();
    }
    void TearDown() override {
        removeTestRows();
        gAdmin.reset();
        ClientEnvironment::TearDown();
    }
};
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new FeesEnvironment);

// Session values of one kind of user, put back afterwards.
class ScopedSession {
public:
    ScopedSession(const QString& kind, const QString& dptcde, const QString& daesab,
                  const QString& lvlcde, const QString& cuscde = {})
        : m_saved{gUserKind, gDPTCDE, gDAESAB, gLVLCDE, gCUSCDE} {
        gUserKind = kind;
        gDPTCDE = dptcde;
        gDAESAB = daesab;
        gLVLCDE = lvlcde;
        gCUSCDE = cuscde;
    }
    ~ScopedSession() {
        gUserKind = m_saved[0];
        gDPTCDE = m_saved[1];
        gDAESAB = m_saved[2];
        gLVLCDE = m_saved[3];
        gCUSCDE = m_saved[4];
    }

private:
    QString m_saved[5];
};

// Points the module's connections at an address where no server listens, then back.
class ScopedDeadServer {
public:
    ScopedDeadServer() {
        for (RemoteConnection* c : {&fKDM->db, &fKDM->db_lock})
            c->setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
    }
    ~ScopedDeadServer() {
        TestEnv::configure(fKDM->db, QStringLiteral("Server1"));
        TestEnv::configure(fKDM->db_lock, QStringLiteral("LockServer"));
    }
};

// A popup statement as the popups run it: the bracketed titles become comments.
QStringList popupRows(const PopupQuery& q) {
    QString sql = q.text();
    sql.replace(u'[', QStringLiteral("/*")).replace(u']', QStringLiteral("*/"));
    const ExecResult r = admin().execute(sql + QStringLiteral(" order by 1"), q.params());
    const ResultSet& set = r.resultSets.front();
    QStringList codes;
    for (int row = 0; row < set.rowCount; ++row)
        codes << set.cell(row, 0);
    return codes;
}

struct Fee {
    Decimal result, wonamt, chuamt, halrat;
    QString errmsg;
};

// Outputs start from marks, so a case can tell what the routine left alone.
const Decimal kMark = D("-1");

Fee yoogum3(const char* cus, const char* guk, const char* wei, const char* ser) {
    Fee f{{}, kMark, kMark, kMark, QStringLiteral("mark")};
    f.result = fKDM->gm_find_yoogum3(U(cus), U(guk), U(wei), U(ser), f.wonamt, f.chuamt, f.halrat,
                                     f.errmsg);
    return f;
}

Fee yoogum2(const char* dun, const char* guk, const char* wei, const char* ser) {
    Fee f{{}, kMark, kMark, kMark, QStringLiteral("mark")};
    f.result = fKDM->gm_find_yoogum2(U(dun), U(guk), U(wei), U(ser), f.wonamt, f.chuamt, f.halrat,
                                     f.errmsg);
    return f;
}

} // namespace

// Readable values in failure messages.
void PrintTo(const Decimal& d, std::ostream* os) {
    *os << d.toString().toStdString();
}
// ---- fee by customer ----------------------------------------------------------------------

TEST(FeeByCustomer, OtherServicesTakeTheFirstR002BracketAtOrAboveTheWeight) {
    struct Case {
        const char* guk;
        const char* wei;
        const char* ser;
        const char* result; // nullptr: no rate
    };
    const Case cases[] = {
        {"JP", "0.5", "01", "8000"}, // on the limit: that bracket
        {"JP", "0.501", "01", "9500"},  {"JP", "0.1", "01", "8000"},
        {"JP", "1", "01", "9500"},      {"JP", "1.000", "07", "9500"}, // any service but 04 to 06
        {"JP", "2", "01", "12000"},     {"JP", "3", "01", nullptr},    // its YOOGUM is 0
        {"JP", "5.001", "01", nullptr},                                // above every bracket
        {"SG", "0.5", "01", "10001"},                                  // SERGBN is not consulted
        {"GU", "1", "01", nullptr}, // no "US" mapping outside EMS and K-Packet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guk) + " " + c.wei + " " + c.ser);
        const Fee f = yoogum3("FT00001", c.guk, c.wei, c.ser);
        if (!c.result) {
            EXPECT_TRUE(f.result.isZero());
            EXPECT_EQ(f.errmsg, kNoRate);
            EXPECT_EQ(f.wonamt, kMark);
            EXPECT_EQ(f.chuamt, kMark);
            EXPECT_EQ(f.halrat, kMark);
            continue;
        }
        EXPECT_EQ(f.result, D(c.result));
        EXPECT_EQ(f.wonamt, D(c.result));
        EXPECT_TRUE(f.chuamt.isZero());
        EXPECT_TRUE(f.halrat.isZero()) << "no discount outside EMS";
        EXPECT_EQ(f.errmsg, QString());
    }
}

TEST(FeeByCustomer, EmsPremiumAndKPacketByCountryColumnOrZone) {
    struct Case {
        const char* cus;
        const char* guk;
        const char* wei;
        const char* ser;
        const char* result;
        const char* wonamt;
        const char* halrat;
        const char* chuamt;
    };
    const Case cases[] = {
        // EMS by the country's own column, 15 % off, with the US surcharge.
        {"FT00001", "US", "0.5", "04", "8500", "10000", "15", "1200"},
        {"FT00001", "US", "1", "04", "8501", "10001", "15", "1500"}, // Ceil(8500.85)
        {"FT00001", "US", "1.001", "04", "12750", "15000", "15", "2100"},
        {"FT00001", "US", "0.501", "04", "8501", "10001", "15", "1500"},
        // The US territories are priced and surcharged as the US.
        {"FT00001", "GU", "1", "04", "8501", "10001", "15", "1500"},
        {"FT00001", "MH", "0.5", "04", "8500", "10000", "15", "1200"},
        {"FT00001", "PR", "0.5", "04", "8500", "10000", "15", "1200"},
        {"FT00001", "PW", "0.5", "04", "8500", "10000", "15", "1200"},
        {"FT00001", "VI", "0.5", "04", "8500", "10000", "15", "1200"},
        {"FT00001", "WS", "0.5", "04", "8500", "10000", "15", "1200"},
        // By zone: "0" + zone + "YOGM"; a country without R-106 column has no surcharge.
        {"NOBODY", "MO", "0.5", "04", "8000", "8000", "0", "0"},
        {"FT00003", "IN", "1", "04", "11250", "12500", "10", "900"},
        {"FT00002", "IT", "2", "04", "12714", "19500", "34.8", "0"},   // exactly 12714
        {"FT00002", "SG", "0.5", "04", "4956", "7600", "34.8", "400"}, // Ceil(4955.2)
        // EMS premium: zone padded to two digits; never a discount or a surcharge.
        {"FT00001", "JP", "0.5", "05", "20000", "20000", "0", "0"},
        {"FT00001", "IN", "1", "05", "26500", "26500", "0", "0"},
        {"FT00001", "TR", "0.5", "05", "23500", "23500", "0", "0"}, // zone 41
        {"FT00001", "GU", "1", "05", "28000", "28000", "0", "0"},   // as the US, zone 4
        {"FT00001", "IT", "0.5", "05", "25000", "25000", "0", "0"},
        // K-Packet only by the country's column.
        {"FT00001", "US", "0.1", "06", "5600", "5600", "0", "0"},
        {"FT00001", "PR", "0.3", "06", "9800", "9800", "0", "0"},
        {"FT00001", "JP", "2", "06", "13800", "13800", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cus) + " " + c.guk + " " + c.wei + " " + c.ser);
        const Fee f = yoogum3(c.cus, c.guk, c.wei, c.ser);
        EXPECT_EQ(f.result, D(c.result));
        EXPECT_EQ(f.wonamt, D(c.wonamt));
        EXPECT_EQ(f.halrat, D(c.halrat));
        EXPECT_EQ(f.chuamt, D(c.chuamt));
        EXPECT_EQ(f.errmsg, QString());
    }
}

TEST(FeeByCustomer, NoZoneOrOwnColumnGivesZeroWithoutMessageAndLeavesTheOutputs) {
    struct Case {
        const char* guk;
        const char* ser;
    };
    const Case cases[] = {
        {"KH", "04"}, // neither in R-102 nor zoned
        {"CN", "05"}, // no premium zone
        {"MO", "06"}, // K-Packet needs an own column, a zone does not do
        {"IN", "06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guk) + " " + c.ser);
        const Fee f = yoogum3("FT00001", c.guk, "1", c.ser);
        EXPECT_TRUE(f.result.isZero());
        EXPECT_EQ(f.errmsg, QString());
        EXPECT_EQ(f.wonamt, kMark);
        EXPECT_EQ(f.chuamt, kMark);
        EXPECT_EQ(f.halrat, kMark);
    }
}

TEST(FeeByCustomer, AZeroCellOrAWeightAboveTheBracketsIsNoRate) {
    struct Case {
        const char* guk;
        const char* wei;
        const char* ser;
    };
    const Case cases[] = {{"JP", "1", "04"},
                          {"CN", "0.5", "04"},
                          {"US", "2.001", "04"},
                          {"JP", "1.001", "05"},
                          {"US", "2.5", "06"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guk) + " " + c.wei + " " + c.ser);
        const Fee f = yoogum3("FT00001", c.guk, c.wei, c.ser);
        EXPECT_TRUE(f.result.isZero());
        EXPECT_EQ(f.errmsg, kNoRate);
        EXPECT_EQ(f.wonamt, kMark);
    }
}

TEST(FeeByCustomer, WeightZeroIsNoRateAndATextThatIsNoNumberThrows) {
    for (const char* ser : {"01", "04", "05", "06"}) {
        SCOPED_TRACE(ser);
        const Fee f = yoogum3("FT00001", "US", "0.000", ser);
        EXPECT_TRUE(f.result.isZero());
        EXPECT_TRUE(f.wonamt.isZero());
        EXPECT_TRUE(f.halrat.isZero());
        EXPECT_EQ(f.chuamt, kMark);
        EXPECT_EQ(f.errmsg, kNoRate);
        EXPECT_THROW(yoogum3("FT00001", "US", "1,5", ser), ConvertError);
        EXPECT_THROW(yoogum3("FT00001", "US", "", ser), ConvertError);
    }
}

// A column name made from a zone or a country list is used only when the table has it.
TEST(FeeByCustomer, RateColumnsTheTableLacksAreRefusedAndTheErrorReachesTheCaller) {
    struct Case {
        const char* guk;
        const char* ser;
        const char* column;
    };
    const Case cases[] = {
        {"ZZ", "04", "012YOGM"},   // zone "12": three characters before YOGM
        {"ZY", "05", "12YOGM"},    // R103 has no zone 12
        {"ZX", "04", "01YOGM;--"}, // a zone that is statement text
        {"ZW", "04", "ZWYOGM"},    // listed in R-102 without a column
        {"ZW", "06", "ZWYOGM"},    {"US' or '1", "05", nullptr}, // no zone, so no statement at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guk) + " " + c.ser);
        if (!c.column) {
            const Fee f = yoogum3("FT00001", c.guk, "1", c.ser);
            EXPECT_TRUE(f.result.isZero());
            continue;
        }
        try {
            yoogum3("FT00001", c.guk, "1", c.ser);
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.kind(), DataError::Kind::Statement);
            EXPECT_EQ(e.code(), 1054);
            EXPECT_TRUE(e.message().contains(U(c.column))) << e.message().toStdString();
        }
    }
    // The refused names left the lookups working.
    EXPECT_EQ(yoogum3("FT00001", "US", "1", "04").result, D("8501"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from R102")), QStringLiteral("3"));
}

// ---- fee by waybill -----------------------------------------------------------------------

TEST(FeeByWaybill, TheCustomersPriceGradeFirstThenTheGeneralRate) {
    struct Case {
        const char* dun;
        const char* guk;
        const char* wei;
        const char* ser;
        const char* result;
        const char* wonamt;
        const char* halrat;
    };
    const Case cases[] = {
        // No grade: YOOGUM; EMS takes the customer's discount.
        {"FT-W1", "SG", "0.5", "04", "8501", "10001", "15"},
        {"FT-W1", "SG", "0.7", "04", "8500", "10000", "15"},
        {"FT-W1", "JP", "0.5", "01", "8000", "8000", "0"},
        {"FT-W1", "JP", "1", "01", "9500", "9500", "0"},
        // Grade 02 (YOGUM2): only brackets whose grade price is above 0 count, so 0.8 kg
        // finds the 2 kg price.
        {"FT-W2", "JP", "0.5", "01", "7000", "7000", "0"},
        {"FT-W2", "JP", "0.8", "01", "10500", "10500", "0"},
        {"FT-W2", "SG", "0.5", "04", "6390", "9800", "34.8"}, // Ceil(6389.6)
        // No bracket with a grade price: the general rate, from a non-zero YOOGUM.
        {"FT-W2", "SG", "1", "04", "6520", "10000", "34.8"},
        // Grade 01 (YOGUM1).
        {"FT-W3", "SG", "1.5", "04", "11700", "13000", "10"},
        {"FT-W3", "US", "1", "01", "14000", "14000", "0"},
        // A waybill that does not exist is priced by YOOGUM without a discount.
        {"FT-NONE", "SG", "0.5", "04", "10001", "10001", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dun) + " " + c.guk + " " + c.wei + " " + c.ser);
        const Fee f = yoogum2(c.dun, c.guk, c.wei, c.ser);
        EXPECT_EQ(f.result, D(c.result));
        EXPECT_EQ(f.wonamt, D(c.wonamt));
        EXPECT_EQ(f.halrat, D(c.halrat));
        EXPECT_EQ(f.chuamt, kMark) << "the surcharge is left as the caller set it";
        EXPECT_EQ(f.errmsg, QString());

        Decimal wonamt = kMark, halrat = kMark;
        QString errmsg;
        EXPECT_EQ(
            fKDM->gm_find_yoogum(U(c.dun), U(c.guk), U(c.wei), U(c.ser), wonamt, halrat, errmsg),
            D(c.result));
        EXPECT_EQ(wonamt, D(c.wonamt));
        EXPECT_EQ(halrat, D(c.halrat));
    }
}

TEST(FeeByWaybill, NoRateCases) {
    struct Case {
        const char* guk;
        const char* wei;
        const char* ser;
    };
    const Case cases[] = {
        {"SG", "0.5", "01"}, // the service does filter here
        {"JP", "5.5", "01"}, // above every bracket
        {"JP", "3", "01"},   // only a bracket with YOOGUM 0 is left
        {"GU", "0.5", "04"}, // no US mapping, and GU is no country of R001
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guk) + " " + c.wei + " " + c.ser);
        const Fee f = yoogum2("FT-W1", c.guk, c.wei, c.ser);
        EXPECT_TRUE(f.result.isZero());
        EXPECT_TRUE(f.wonamt.isZero());
        EXPECT_EQ(f.errmsg, kNoRate);
    }
    const Fee zero = yoogum2("FT-W1", "SG", "0", "04");
    EXPECT_TRUE(zero.result.isZero());
    EXPECT_TRUE(zero.wonamt.isZero());
    EXPECT_TRUE(zero.halrat.isZero());
    EXPECT_EQ(zero.errmsg, kNoRate);
    EXPECT_THROW(yoogum2("FT-W1", "SG", "abc", "04"), ConvertError);
}

TEST(FeeByWaybill, AGradeColumnR002LacksGivesTheDataErrorAndZero) {
    for (const char* dun : {"FT-W4", "FT-W5", "FT-W6"}) {
        SCOPED_TRACE(dun);
        const Fee f = yoogum2(dun, "SG", "0.5", "04");
        EXPECT_TRUE(f.result.isZero());
        EXPECT_EQ(f.errmsg, kDataError);
        EXPECT_EQ(f.wonamt, kMark);

        Decimal wonamt = kMark, halrat = kMark;
        QString errmsg;
        EXPECT_TRUE(fKDM->gm_find_yoogum(U(dun), U("SG"), U("0.5"), U("04"), wonamt, halrat, errmsg)
                        .isZero());
        EXPECT_EQ(errmsg, kDataError);
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from R002")), QStringLiteral("8"));
}

// ---- customer scope, balance, customer lookups --------------------------------------------

TEST(CustomerScope, ABranchUserSeesTheActiveCustomersOfTheOwnAgency) {
    const QString all = U("Select CUSCDE[거래처코드], CUSNME[거래처명] from L003 ");
    struct Case {
        QString kind, dptcde, daesab;
        bool restricted;
        QStringList customers; // with the demo and test customers
    };
    const Case cases[] = {
        {UserKind::Branch,
         QStringLiteral("701"),
         QStringLiteral("41000001"),
         true,
         {QStringLiteral("QX00002")}}, // FT00009 of the same agency has ended
        {UserKind::Branch,
         QStringLiteral("701"),
         QStringLiteral("30100011"),
         true,
         {QStringLiteral("QX00003")}},
        {UserKind::Super, QString(), QString(), false, {}},
        {UserKind::Customer, QString(), QString(), false, {}},
        {UserKind::Employee, QStringLiteral("102"), QStringLiteral("22400002"), false, {}},
        // The test is on the department: a terminal user with an agency code sees all.
        {UserKind::Terminal, QStringLiteral("201"), QStringLiteral("41000001"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + " " + c.dptcde.toStdString());
        ScopedSession session(c.kind, c.dptcde, c.daesab, QString());
        const PopupQuery q = fKDM->gm_cuscdeauthority_make(QStringLiteral("ignored"));
        EXPECT_TRUE(
            q.text().startsWith(U("Select CUSCDE[거래처코드], CUSNME[거래처명] from L003")));
        if (!c.restricted) {
            EXPECT_EQ(q, PopupQuery(all));
            EXPECT_TRUE(popupRows(q).contains(QStringLiteral("QX00004"))) << "ended ones too";
            continue;
        }
        EXPECT_FALSE(q.text().contains(c.daesab)) << "the agency travels as a parameter";
        EXPECT_EQ(q.params(), QList<SqlValue>{c.daesab});
        EXPECT_EQ(q.text().count(u'?'), 1);
        EXPECT_EQ(popupRows(q), c.customers);
    }
}

TEST(CustomerBalance, OpeningOfThePreviousMonthPlusTheCustomersOwnMovements) {
    struct Case {
        const char* cuscde;
        const char* jandat;
        qint64 balance;
    };
    const Case cases[] = {
        // 500000 (K120 202402) + 100000 + 50000 − (15000 + 8000) − 20000; the 16th and the
        // other customer's rows do not count.
        {"QX00001", "20240315", 607000},
        {"QX00001", "20240310", 565000},  // 500000 + 100000 − 15000 − 20000
        {"QX00001", "20240101", 120000},  // K120 of 202312, nothing in January
        {"QX00001", "20240229", 26000},   // no K120 of 202401: from 0, + 30000 − 4000
        {"QX00002", "20240315", 1405000}, // 900000 + 999000 − 50000 − 444000
        {"NOBODY", "20240315", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cuscde) + " " + c.jandat);
        EXPECT_EQ(fKDM->gm_CUST_JANAMT(U(c.cuscde), U(c.jandat)), c.balance);
    }
    EXPECT_EQ(fKDM->gm_CUST_JANAMT(QStringLiteral("QX00001"), QStringLiteral("2024AB15")), -1);
}

TEST(CustomerLookups, FlagsChargesAndTheirNotFoundValues) {
    const QString c1 = QStringLiteral("FT00001");
    const QString c2 = QStringLiteral("FT00002");
    const QString none = QStringLiteral("NOBODY");
    EXPECT_TRUE(fKDM->gm_PrnCUSNME_Find(c1));
    EXPECT_FALSE(fKDM->gm_PrnCUSNME_Find(c2));
    EXPECT_FALSE(fKDM->gm_PrnCUSNME_Find(none));
    EXPECT_FALSE(fKDM->gm_PrnCUSADD_Find(c1));
    EXPECT_TRUE(fKDM->gm_PrnCUSADD_Find(c2));
    EXPECT_TRUE(fKDM->gm_FixCuscde_Find(c1));
    EXPECT_FALSE(fKDM->gm_FixCuscde_Find(c2));
    EXPECT_EQ(fKDM->gm_sunbulFind(c1), QStringLiteral("2501")); // 2500.50 in whole won
    EXPECT_EQ(fKDM->gm_chkbulgumFind(c1), QStringLiteral("2501"));
    EXPECT_EQ(fKDM->gm_sunbulFind(none), QStringLiteral("0"));
    EXPECT_EQ(fKDM->gm_chkbulgumFind(none), QStringLiteral("0"));
    EXPECT_EQ(fKDM->gm_baesongdanga(c1), 1800);
    EXPECT_EQ(fKDM->gm_baesongdanga(none), 0);
    EXPECT_EQ(fKDM->gm_baesongdanga_quindar(c1, QStringLiteral("2")), 2501);
    EXPECT_EQ(fKDM->gm_baesongdanga_quindar(c1, QStringLiteral("3")), 1800);
    EXPECT_EQ(fKDM->gm_baesongdanga_quindar(none, QStringLiteral("2")), 0);

    {
        ScopedSession super(UserKind::Super, QString(), QString(), QString());
        EXPECT_TRUE(fKDM->gm_cuscde_LvlcdeBoolean(QString()));
    }
    {
        // No demo customer has a pickup agency or is one of the two named customers.
        ScopedSession staff(UserKind::Employee, QStringLiteral("102"), QStringLiteral("X"),
                            QString());
        EXPECT_FALSE(fKDM->gm_cuscde_LvlcdeBoolean(QString()));
        exec(QStringLiteral("update L003 set GIPCDE = 'X' where CUSCDE = 'FT00003'"));
        EXPECT_TRUE(fKDM->gm_cuscde_LvlcdeBoolean(QString()));
        exec(QStringLiteral("update L003 set GIPCDE = '' where CUSCDE = 'FT00003'"));
    }
}

TEST(CustomerLookups, ConditionMakersBySessionKind) {
    gGiigbnList = QStringLiteral("('11','12')");
    {
        ScopedSession s(UserKind::Customer, QString(), QString(), QString(), QStringLiteral("000"));
        EXPECT_EQ(fKDM->gm_giigbn_make(QStringLiteral("A.GIIGBN")),
                  QStringLiteral("AND (A.GIIGBN IN ('11','12'))"));
    }
    {
        ScopedSession s(UserKind::Customer, QString(), QString(), QString(),
                        QStringLiteral("QX00001"));
        EXPECT_EQ(fKDM->gm_giigbn_make(QStringLiteral("A.GIIGBN")), QString());
    }
    gGiigbnList.clear();

    const QString savedGiigbn = gGIIGBN;
    gGIIGBN = QStringLiteral("13");
    {
        ScopedSession s(QStringLiteral("D"), QString(), QString(), QString());
        EXPECT_EQ(fKDM->gm_DeliveryClub_make(QStringLiteral("A"), QStringLiteral("B")),
                  SqlFragment(QStringLiteral("AND (((A.GYEGBN = '02') OR (A.GYEGBN = '01' AND "
                                             "B.TAKCDE <> '01')))")));
    }
    {
        ScopedSession s(QStringLiteral("B"), QString(), QString(), QString());
        const SqlFragment f = fKDM->gm_DeliveryClub_make(QStringLiteral("A"), QStringLiteral("B"));
        EXPECT_TRUE(f.text.startsWith(QStringLiteral("AND ")));
        EXPECT_TRUE(f.text.contains(QStringLiteral("B.GIIGBN = ?")));
        EXPECT_EQ(f.params, QList<SqlValue>{QStringLiteral("13")});
    }
    for (const QString& kind : {UserKind::Super, UserKind::Branch, UserKind::Customer}) {
        ScopedSession s(kind, QString(), QString(), QString());
        EXPECT_TRUE(fKDM->gm_DeliveryClub_make(QStringLiteral("A"), QStringLiteral("B")).isEmpty());
    }
    gGIIGBN = savedGiigbn;
}

// ---- other routines -----------------------------------------------------------------------

TEST(OtherRoutines, ColumnLettersBothWays) {
    struct Case {
        int col;
        const char* letters;
    };
    const Case cases[] = {{1, "A"},   {26, "Z"},  {27, "AA"},  {52, "AZ"},  {53, "BA"},
                          {78, "BZ"}, {79, "CA"}, {676, "YZ"}, {677, "ZA"}, {702, "ZZ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(TfKDM::gm_ExlArpaCel_Find(c.col), U(c.letters));
        EXPECT_EQ(TfKDM::gm_ExlnumericCel_Find(U(c.letters)), c.col);
    }
    for (int col = 1; col <= 702; ++col)
        ASSERT_EQ(TfKDM::gm_ExlnumericCel_Find(TfKDM::gm_ExlArpaCel_Find(col)), col) << col;
    for (int col : {0, -1, 703})
        EXPECT_EQ(TfKDM::gm_ExlArpaCel_Find(col), QString()) << col;
    struct Back {
        const char* letters;
        int col;
    };
    const Back back[] = {{"a", 0}, {"", 0}, {"1", 0}, {"AAA", 27}, {"aA", 1}, {"Ab", 26}};
    for (const Back& b : back)
        EXPECT_EQ(TfKDM::gm_ExlnumericCel_Find(U(b.letters)), b.col) << b.letters;
}

TEST(OtherRoutines, EmsItemTextTakesLettersDigitsAndFifteenSymbols) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"AB-12", true},
        {"", true},
        {"Snail Cream 50ml (2 pcs), Toner #3; <gift> & co.", true},
        {"a@b_c:d~e", true},
        {"화장품", false},
        {"Cream 화장품", false},
        {"50%", false},
        {"A/B", false},
        {"Tea*2", false},
        {"\"quoted\"", false},
        {"Ｃream", false}, // a full-width letter is no English letter
        {"tab\there", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TfKDM::gm_ems_chkstring(U(c.text)), c.ok);
    }
    EXPECT_TRUE(TfKDM::gm_chk_english(QStringLiteral("z1")));
    EXPECT_FALSE(TfKDM::gm_chk_english(QStringLiteral("1z")));
    EXPECT_FALSE(TfKDM::gm_chk_english(QString()));
}

TEST(OtherRoutines, DepartmentPopupsFollowTheRightsLevel) {
    const QString all = U("select DPTCDE[코드],DPTNME[코드명] from I102 ");
    const QString tr = U("select DPTCDE[코드],DPTNME[코드명] from I102 WHERE "
                         "(SUBSTRING(DPTCDE,1,2) = '20')  ");
    {
        ScopedSession s(UserKind::Super, QString(), QString(), QStringLiteral("2"));
        EXPECT_EQ(fKDM->gm_PopUp_Dptcde_FindSql(), PopupQuery(all));
        EXPECT_EQ(fKDM->gm_PopUp_TR_Dptcde_FindSql(), PopupQuery(tr));
        EXPECT_TRUE(fKDM->gm_Dptcde_WhereSql().isEmpty());
        EXPECT_TRUE(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("999")));
    }
    {
        ScopedSession s(UserKind::Employee, QStringLiteral("103"), QString(),
                        QStringLiteral("103"));
        EXPECT_EQ(fKDM->gm_PopUp_Dptcde_FindSql(), PopupQuery(all));
        EXPECT_EQ(fKDM->gm_PopUp_TR_Dptcde_FindSql(), PopupQuery(tr));
        EXPECT_EQ(fKDM->gm_Dptcde_WhereSql(),
                  SqlFragment(QStringLiteral(" AND (A.DPTCDE LIKE ?) "), {QStringLiteral("103%")}));
        EXPECT_TRUE(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("201")));
        EXPECT_FALSE(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("20")));
    }
    {
        ScopedSession s(UserKind::Terminal, QStringLiteral("201"), QString(), QStringLiteral("20"));
        const PopupQuery dpt = fKDM->gm_PopUp_Dptcde_FindSql();
        EXPECT_EQ(dpt.params(), QList<SqlValue>{QStringLiteral("20%")});
        EXPECT_EQ(popupRows(dpt), QStringList{QStringLiteral("201")});
        const PopupQuery trq = fKDM->gm_PopUp_TR_Dptcde_FindSql();
        EXPECT_TRUE(trq.text().startsWith(tr));
        EXPECT_EQ(trq.params(), QList<SqlValue>{QStringLiteral("20%")});
        EXPECT_EQ(popupRows(trq), QStringList{QStringLiteral("201")});
    }
    {
        // A wildcard in the level is matched as itself.
        ScopedSession s(UserKind::Employee, QStringLiteral("401"), QString(), QStringLiteral("_0"));
        EXPECT_TRUE(popupRows(fKDM->gm_PopUp_Dptcde_FindSql()).isEmpty());
    }
    {
        // The level is a department itself: its codes and the codes below it pass.
        ScopedSession s(UserKind::Terminal, QStringLiteral("201"), QString(),
                        QStringLiteral("201"));
        EXPECT_TRUE(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("201")));
        EXPECT_TRUE(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("201005")));
        EXPECT_FALSE(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("401")));
    }
    EXPECT_EQ(fKDM->gm_PopUp_Only_TRorGi_Dptcde_FindSql(),
              PopupQuery(U("select DPTCDE[코드],DPTNME[코드명] from I102 WHERE "
                           "(SUBSTRING(DPTCDE,1,2) IN ('20','30','40') AND  LENGTH(DPTCDE) = 6 "
                           "and ENDDAT = '') ")));
}

TEST(OtherRoutines, StaffKindPopups) {
    const QString all = U("select CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE = 'I-010' ");
    struct Case {
        QString kind, daesab, lvlcde;
        QString sabunn, jikkup;
        QStringList jikkupRows;
    };
    const QString byAgency20 = U("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                 "(JOBCDE = 'I-010' AND CDEKEY = '99') ");
    const QString byAgency30 = U("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                 "(JOBCDE = 'I-010' AND SUBSTRING(CDEKEY,1,1) = '3')  ");
    const QString level2 = U("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                             "(JOBCDE = 'I-010' AND REMARK IN('공통')) ");
    const QString level3 = U("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                             "(JOBCDE = 'I-010' AND REMARK IN('지점','공통')) ");
    const Case cases[] = {
        {UserKind::Super, QString(), QStringLiteral("7"), all, all, {"10", "20", "31", "32", "99"}},
        {UserKind::Employee,
         QStringLiteral("20100001"),
         QStringLiteral("1"),
         byAgency20,
         all,
         {"10", "20", "31", "32", "99"}},
        {UserKind::Branch,
         QStringLiteral("30100011"),
         QStringLiteral("2"),
         byAgency30,
         level2,
         {"10", "20", "99"}},
        {UserKind::Branch,
         QStringLiteral("41000001"),
         QStringLiteral("3"),
         all,
         level3,
         {"10", "20", "31", "32", "99"}},
        {UserKind::Employee, QStringLiteral("22400002"), QStringLiteral("7"), all, QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daesab.toStdString() + " " + c.lvlcde.toStdString());
        ScopedSession s(c.kind, QString(), c.daesab, c.lvlcde);
        EXPECT_EQ(fKDM->gm_PopUp_sabunn_FindSql(), PopupQuery(c.sabunn));
        const PopupQuery j = fKDM->gm_Giijum_jikkupSql();
        EXPECT_EQ(j, PopupQuery(c.jikkup));
        if (!j.isEmpty()) {
            EXPECT_EQ(popupRows(j), c.jikkupRows);
        }
    }
}

TEST(OtherRoutines, DepartmentLookupsFallBackToTheSession) {
    ScopedSession s(UserKind::Employee, QStringLiteral("102"), QString(), QString());
    EXPECT_EQ(fKDM->gm_SABUNN_DPTCDE_Find(QStringLiteral("22400003")), QStringLiteral("201"));
    EXPECT_EQ(fKDM->gm_SABUNN_DPTCDE_Find(QStringLiteral("NOBODY")), QStringLiteral("102"));
    EXPECT_EQ(fKDM->gm_SHTCDE_DPTCDE_Find(QStringLiteral("TM")), QStringLiteral("201"));
    EXPECT_EQ(fKDM->gm_SHTCDE_DPTCDE_Find(QStringLiteral("XX")), QStringLiteral("102"));
    EXPECT_EQ(fKDM->gm_DPTCDE_TAKCDE_Find(QStringLiteral("PK")), QStringLiteral("13"));
    EXPECT_EQ(fKDM->gm_DPTCDE_TAKCDE_Find(QStringLiteral("XX")), QString());
}

TEST(OtherRoutines, PhoneNumbers) {
    struct Case {
        const char* in;
        const char* remake; // with "ORG" as the original
        const char* remake1;
    };
    const Case cases[] = {
        {"0212345678", "02-1234-5678", "02-1234-5678"},
        {"0311234567", "031-123-4567", "031-123-4567"},
        {"021234567", "02-123-4567", "02-123-4567"},
        {"01012345678", "010-1234-5678", "010-1234-5678"},
        {"15881234", "1588-1234", "15881234"},
        {"12345", "ORG", "12345"},
        {"", "ORG", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TfKDM::gm_telnumer_remake(U(c.in), QStringLiteral("ORG")), U(c.remake));
        EXPECT_EQ(TfKDM::gm_telnumer_remake1(U(c.in)), U(c.remake1));
    }
    struct Clean {
        const char* in;
        const char* out;
    };
    const Clean cleans[] = {{"10-1234 5678", "01012345678"},
                            {"02/123.4567", "021234567"},
                            {"0:31,1", "0311"},
                            {"", "0"},
                            {"(02)1234", "0(02)1234"}};
    for (const Clean& c : cleans)
        EXPECT_EQ(TfKDM::gm_telnumer_StringReplace(U(c.in)), U(c.out)) << c.in;
    EXPECT_EQ(TfKDM::gm_tennum_trim(QStringLiteral("01012345678")), QStringLiteral("12345678"));
    EXPECT_EQ(TfKDM::gm_tennum_trim(QStringLiteral("1234")), QStringLiteral("1234"));
}

TEST(OtherRoutines, PrintFormGoesToTheOpenerAndAnswersEmpty) {
    QStringList asked;
    TfKDM::PrintFormOpener = [&](const QString& className) { asked << className; };
    EXPECT_EQ(fKDM->gm_PrintForm_Show(QStringLiteral("TfLP0001")), QString());
    EXPECT_EQ(asked, QStringList{QStringLiteral("TfLP0001")});
    TfKDM::PrintFormOpener = nullptr;
    EXPECT_EQ(fKDM->gm_PrintForm_Show(QStringLiteral("TfLP0001")), QString());
}

TEST(OtherRoutines, J105NamesArePaddedToTen) {
    exec(U("insert into J105 (JOBCDE, CDEKEY, CDENME) values "
           "('FT-001', '01', '서울'), ('FT-001', '02', '부산'), ('FT-001', '03', '대구')"));
    const QStringList three = fKDM->gm_qrypopJ105(QStringLiteral("FT-001"));
    ASSERT_EQ(three.size(), 10);
    EXPECT_EQ(three.mid(0, 3), (QStringList{U("서울"), U("부산"), U("대구")}));
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(three[i], QStringLiteral("  "));
    EXPECT_EQ(fKDM->gm_qrypopJ105(QStringLiteral("FT-NONE")),
              QStringList(10, QStringLiteral("  ")));

    QString many;
    for (int i = 1; i <= 12; ++i)
        many += QStringLiteral("%1('FT-002', '%2', 'N%2')")
                    .arg(i > 1 ? QStringLiteral(",") : QString())
                    .arg(i, 2, 10, QChar(u'0'));
    exec(QStringLiteral("insert into J105 (JOBCDE, CDEKEY, CDENME) values ") + many);
    EXPECT_EQ(fKDM->gm_qrypopJ105(QStringLiteral("FT-002")).size(), 12);
}

TEST(OtherRoutines, StaffAssignmentWritesTheWaybillsL222Row) {
    RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\staff"))
        .writeString(QStringLiteral("SortN"), QStringLiteral("SN0001"));
    RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\staff"))
        .writeString(QStringLiteral("SortC"), QStringLiteral("SC0001"));
    exec(U("insert into J707 (ZIPCDE, SABUNN, SABUN2, SABUN3, YESNOO, YESNO2, YESNO3) values "
           "('FT-Z1', 'P1', 'P2', 'P3', '가능', '가능', '가능'), "
           "('FT-Z2', 'Q1', 'Q2', 'Q3', '가능', '불가', '가능'), "
           "('FT-S1', 'S1', 'S2', 'S3', '가능', '가능', '가능')"));
    exec(QStringLiteral(
        "insert into L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, PIKCHK, PIKPRN, BUNRUU, OWNZIP, SNDZIP) "
        "values "
        "('FT-L1', 'FT00001', '20240310', '20240311', '1', '',  '',  'FT-Z1', 'FT-S1'), "
        "('FT-L2', 'FT00001', '20240310', '',         '1', 'Y', '',  'FT-Z1', 'FT-S1'), "
        "('FT-L3', 'FT00010', '20240310', '20240312', '1', '',  'A', 'FT-Z1', 'FT-S1'), "
        "('FT-L4', 'FT00012', '20240310', '20240311', '1', '',  '',  'FT-Z2', 'FT-S1'), "
        "('FT-L5', 'FT00011', '20240310', '',         '1', 'Y', '',  'FT-Z1', 'FT-S1'), "
        "('FT-L6', 'FT00001', '20240310', '',         '2', 'Y', '',  'FT-Z1', 'FT-S1'), "
        "('FT-L7', 'FT00001', '20240310', '20240311', '3', '',  '',  'FT-Z1', 'FT-S1'), "
        "('FT-L8', 'FT00001', '20240310', '20240311', '1', '',  'N', 'FT-Z1', 'FT-S1'), "
        "('FT-L9', 'FT00001', '20240310', '20240311', '1', '',  '',  'FT-Z1', 'FT-S1'), "
        "('FT-LA', 'FT00012', '20240310', '20240311', '3', 'Y', '',  'FT-Z1', 'FT-S1')"));
    exec(QStringLiteral("insert into L222 (ADDDAT, DUNCDE, SABUNN, YEADAE, YEADAT, GIPDAT) values "
                        "('20240310', 'FT-L6', 'OLD', 'OLD', '20240301', ''), "
                        "('20240310', 'FT-L8', 'OLD', '', '', ''), "
                        "('20240310', 'FT-L9', 'OLD', 'OLD', '', '20240309')"));

    // Before seven in the morning the work counts for the day before.
    const QString now = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDDHHNN"));
    ASSERT_EQ(now.size(), 12);
    const QString business =
        now.mid(8) <= QLatin1String("0700") ? AddDaysYmd(now.left(8), -1) : now.left(8);

    // SABUNN|YEADAE|YEADAT|GIPDAT of the row afterwards, or "<none>".
    const QString b = business;
    const std::pair<const char*, QString> cases[] = {
        {"FT-L1", QStringLiteral("P1||20240311|20240311")}, // new pickup row
        {"FT-L2", QStringLiteral("<none>")},                // outbound without pickup date
        {"FT-L3", QStringLiteral("P3||20240312|20240312")}, // 'D' customer: SABUN3
        {"FT-L4", QStringLiteral("||20240311|20240311")},   // contract staff not available
        {"FT-L5", QStringLiteral("P1|S1|") + b + u'|'},     // 'C': sender staff, no GIPDAT
        {"FT-L6", QStringLiteral("OLD|S2|20240301|")},      // delivery: YEADAE, date kept
        {"FT-L7", QStringLiteral("<none>")},                // delivery not printed
        {"FT-L8", QStringLiteral("SN0001|||")},             // sort code N
        {"FT-L9", QStringLiteral("P1||20240311|20240309")}, // existing row, empty YEADAT
        {"FT-LA", QStringLiteral("|P2|20240311|")},         // new delivery row
    };
    for (const auto& [dun, expected] : cases) {
        SCOPED_TRACE(dun);
        EXPECT_TRUE(fKDM->gm_L222_Giisaa_Find(U(dun)));
        EXPECT_EQ(value(QStringLiteral("select concat_ws('|', SABUNN, YEADAE, YEADAT, GIPDAT) "
                                       "from L222 where DUNCDE = ?"),
                        {U(dun)}),
                  expected);
    }
    EXPECT_FALSE(fKDM->gm_L222_Giisaa_Find(QStringLiteral("FT-NONE")));
    EXPECT_TRUE(fKDM->gm_L222_Giisaa_Find(QStringLiteral("  FT-L1 "))) << "trimmed";
}

TEST(OtherRoutines, TransactionAndLockWrappersOnTheLockConnection) {
    auto count = [] {
        return value(QStringLiteral("select count(*) from R019 where GUKGAA = 'QQ'"));
    };
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        fKDM->gm_VTRANS_Start();
        fKDM->execqry.setSql(
            QStringLiteral("insert into R019 (GUKGAA, SERGBN, GUNYOK) values ('QQ', ?, '1')"));
        fKDM->execqry.setParams({commit ? QStringLiteral("04") : QStringLiteral("05")});
        fKDM->execqry.execSql();
        EXPECT_EQ(count(), QStringLiteral("0")) << "not visible before the end";
        fKDM->gm_VTRANS_End(commit);
        EXPECT_EQ(count(), commit ? QStringLiteral("1") : QStringLiteral("0"));
    }
    fKDM->gm_VTRANS_Start();
    fKDM->execqry.setSql(QStringLiteral("delete from R019 where GUKGAA = 'QQ'"));
    fKDM->execqry.setParams({});
    fKDM->execqry.execSql();
    fKDM->gm_VTRANS_Row_End();
    EXPECT_EQ(count(), QStringLiteral("0"));

    fKDM->gm_VLOCK_Start(QStringLiteral("R019"));
    EXPECT_TRUE(fKDM->db_lock.isConnected());
    EXPECT_TRUE(fKDM->db_lock.holdsLocks());
    fKDM->gm_VLOCK_End();
    EXPECT_FALSE(fKDM->db_lock.isConnected());

    fKDM->gm_VLOCK_Start(QStringLiteral("R019 write, L003"));
    EXPECT_FALSE(fKDM->db_lock.isConnected()) << "only a plain table name";
    fKDM->gm_VLOCK_Start(QStringLiteral("NOTABLE"));
    EXPECT_FALSE(fKDM->db_lock.isConnected());
    fKDM->gm_VLOCK_End();
}

// Every routine with a documented default answers it when the server is gone.
TEST(FailureDefaults, EachRoutineWhenTheServerCannotBeReached) {
    ScopedSession s(UserKind::Employee, QStringLiteral("102"), QStringLiteral("22400002"),
                    QStringLiteral("2"));
    ScopedDeadServer dead;
    Decimal won = kMark, chu = kMark, hal = kMark;
    QString msg;
    EXPECT_TRUE(fKDM->gm_find_yoogum2(QStringLiteral("FT-W1"), QStringLiteral("SG"),
                                      QStringLiteral("0.5"), QStringLiteral("04"), won, chu, hal,
                                      msg)
                    .isZero());
    EXPECT_EQ(msg, kDataError);
    msg.clear();
    EXPECT_TRUE(fKDM->gm_find_yoogum(QStringLiteral("FT-W1"), QStringLiteral("SG"),
                                     QStringLiteral("0.5"), QStringLiteral("04"), won, hal, msg)
                    .isZero());
    EXPECT_EQ(msg, kDataError);
    EXPECT_THROW(fKDM->gm_find_yoogum3(QStringLiteral("FT00001"), QStringLiteral("US"),
                                       QStringLiteral("1"), QStringLiteral("04"), won, chu, hal,
                                       msg),
                 DataError);
    EXPECT_EQ(fKDM->gm_CUST_JANAMT(QStringLiteral("QX00001"), QStringLiteral("20240315")), -1);
    EXPECT_FALSE(fKDM->gm_cuscde_LvlcdeBoolean(QString()));
    EXPECT_FALSE(fKDM->gm_L222_Giisaa_Find(QStringLiteral("FT-L1")));
    EXPECT_THROW(fKDM->gm_PrnCUSNME_Find(QStringLiteral("FT00001")), DataError);
    EXPECT_THROW(fKDM->gm_sunbulFind(QStringLiteral("FT00001")), DataError);
    EXPECT_THROW(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("201")), DataError);
    EXPECT_NO_THROW(fKDM->gm_VTRANS_Start());
    EXPECT_NO_THROW(fKDM->gm_VTRANS_End(true));
    EXPECT_NO_THROW(fKDM->gm_VTRANS_Row_End());
    EXPECT_NO_THROW(fKDM->gm_VLOCK_Start(QStringLiteral("R019")));
    EXPECT_FALSE(fKDM->db_lock.isConnected());
    EXPECT_NO_THROW(fKDM->gm_VLOCK_End());
    // Routines that need no statement still answer.
    EXPECT_FALSE(fKDM->gm_PopUp_Dptcde_FindSql().isEmpty());
}
