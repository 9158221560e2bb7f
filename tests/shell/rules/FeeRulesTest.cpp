// The fee rules, the customer scope and balance, the scope statements and the phone and text
// forms, without widgets, against the real data server with the demo rates, zones and balances.
// Rows the cases need beyond the demo (customers, shipments, broken zones) are added here and
// removed again.

#include "shell/rules/FeeRules.h"
#include "platform/DataError.h"
#include "platform/Decimal.h"
#include "shell/rules/CustomerRules.h"
#include "shell/rules/PopupQuery.h"
#include "shell/rules/ScopeStatements.h"
#include "shell/rules/TextForms.h"
#include "shell/rules/TextRoutines.h"
#include "tests/shell/rules/FeeTestRows.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The lookup's messages as the user reads them, written out so that a slip in either shows.
const QString kNoRate = QStringLiteral("해당 중량값에 대한 요금내역이 없습니다.");
// The waybill lookup reports this message when a price grade names a column that R002 lacks. It is
// kept apart from kNoRate, which means no bracket was found.
const QString kDataError = QStringLiteral("요금 데이터 등록 중에 에러가 발생하였습니다.");

// Runs a statement on the admin connection and discards its result. It is used only for row
// changes such as the GIPCDE update in CustomerLookups.
void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

// Returns the first cell of a query as text. It is used for row counts that show a refused
// statement changed nothing.
QString value(const QString& sql, const QList<SqlValue>& params = {}) {
    return FeeTestRows::firstCell(admin(), sql, params);
}

// Runs around the whole test binary, keeping the extra rows present for every test.
class FeesEnvironment : public RulesEnvironment {
public:
    void SetUp() override {
        RulesEnvironment::SetUp();
        // Rows left behind by an aborted run are removed first, so adding them again meets no
        // duplicates.
        FeeTestRows::remove(::admin());
        FeeTestRows::add(::admin());
    }
    void TearDown() override {
        // The rows go before the base environment is torn down, in the reverse order of SetUp.
        FeeTestRows::remove(::admin());
        RulesEnvironment::TearDown();
    }
};
// Registering at static initialisation makes gtest run this environment around every test in the
// binary. gtest takes ownership of the object, and the pointer is only there so the call runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new FeesEnvironment);

// The session value of one kind of user.
UserSession sessionOf(const QString& kind, const QString& dptcde, const QString& daesab,
                      const QString& lvlcde, const QString& cuscde = {}) {
    // Only kind, department, agency, level and customer are set here. carrierList and carrierGroup
    // keep their defaults unless a case assigns them after the call.
    UserSession s;
    s.kind = kind;
    s.department = dptcde;
    s.agency = daesab;
    s.level = lvlcde;
    s.customer = cuscde;
    return s;
}

// A popup statement as the popups run it: the bracketed titles become comments.
QStringList popupRows(const PopupQuery& q) {
    QString sql = q.text();
    sql.replace(u'[', QStringLiteral("/*")).replace(u']', QStringLiteral("*/"));
    // Sorting by the first column makes the code lists comparable regardless of the database's row
    // order. params() fills the ? placeholders.
    const ExecResult r = admin().execute(sql + QStringLiteral(" order by 1"), q.params());
    // Only the first result set is read, and only column 0 of each row, which is the code.
    const ResultSet& set = r.resultSets.front();
    QStringList codes;
    for (int row = 0; row < set.rowCount; ++row)
        codes << set.cell(row, 0);
    return codes;
}

// Holds the routine's return value together with the four outputs it writes through FeeDetails, so
// a case can compare all of them at once.
struct Fee {
    Decimal result, wonamt, chuamt, halrat;
    QString errmsg;
};

// Outputs start from marks, so a case can tell what the routine left alone.
const Decimal kMark = D("-1");

// Copies the details after the call. A field still equal to kMark therefore shows the routine
// never wrote it.
Fee fee(const FeeRules::FeeDetails& d, const Decimal& result) {
    return Fee{result, d.wonamt, d.chuamt, d.halrat, d.errmsg};
}

Fee yoogum3(const char* cus, const char* guk, const char* wei, const char* ser) {
    // Every output starts at a mark, and errmsg starts as "mark". A case can then tell fields that
    // were cleared to zero or empty from fields that were left alone.
    FeeRules::FeeDetails d{kMark, kMark, kMark, QStringLiteral("mark")};
    // All four arguments go in as text. The weight is converted inside the routine, which is where
    // "1,5" or "" raise ConvertError.
    const Decimal result = FeeRules::feeByCustomer(db(), U(cus), U(guk), U(wei), U(ser), d);
    return fee(d, result);
}

Fee yoogum2(const char* dun, const char* guk, const char* wei, const char* ser) {
    FeeRules::FeeDetails d{kMark, kMark, kMark, QStringLiteral("mark")};
    // Works like yoogum3 but is keyed by a waybill number instead of a customer code. The
    // waybill's customer supplies the price grade and discount.
    const Decimal result = FeeRules::feeByWaybill(db(), U(dun), U(guk), U(wei), U(ser), d);
    return fee(d, result);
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
    // A bracket is an upper weight limit, and the first limit at or above the weight wins. So 0.5
    // stays in its own bracket (8000), and 0.501 moves to the next one (9500). A bracket priced 0,
    // or a weight past the last limit, counts as no rate.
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
        // On no rate the result is zero with the message set, while the three amounts keep their
        // marks. This shows the routine returns before writing them.
        if (!c.result) {
            EXPECT_TRUE(f.result.isZero());
            EXPECT_EQ(f.errmsg, kNoRate);
            EXPECT_EQ(f.wonamt, kMark);
            EXPECT_EQ(f.chuamt, kMark);
            EXPECT_EQ(f.halrat, kMark);
            continue;
        }
        // On success the result equals wonamt, the surcharge and discount are written as zero, and
        // errmsg is cleared to empty.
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
    // For EMS the result is wonamt less halrat percent, rounded up to whole won. For example,
    // 10001 × 0.85 = 8500.85 becomes 8501, and 19500 × 0.652 = 12714 stays exact. chuamt is
    // reported beside the result and is not added to it: 10000 with a 1200 surcharge still gives
    // 8500.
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
        // Every field is compared. chuamt holds the country's surcharge for EMS and is zero for
        // premium and K-Packet.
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
    // Each row finds neither an own column nor a usable zone. The routine returns zero with errmsg
    // emptied and the amounts at their marks. This differs from no rate, where the message is set.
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
    // Each row finds its column, but then meets either a zero cell or a weight past the last
    // bracket. That outcome is reported as no rate, with the message set and wonamt untouched.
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
        // A weight of zero is no rate, yet it clears wonamt and halrat while chuamt keeps its
        // mark. This is a different set of writes from the other no-rate paths, and it holds for
        // all four services.
        const Fee f = yoogum3("FT00001", "US", "0.000", ser);
        EXPECT_TRUE(f.result.isZero());
        EXPECT_TRUE(f.wonamt.isZero());
        EXPECT_TRUE(f.halrat.isZero());
        EXPECT_EQ(f.chuamt, kMark);
        EXPECT_EQ(f.errmsg, kNoRate);
        // A weight text that is not a number, whether a comma decimal or empty, throws
        // ConvertError out of the routine instead of being read as zero.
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
    // The rate column name is built from a zone or country code. These rows build names the table
    // lacks. The database refuses each one with code 1054 naming the column, and the error reaches
    // the caller as a DataError of kind Statement.
    const Case cases[] = {
        {"ZZ", "04", "012YOGM"},   // zone "12": three characters before YOGM
        {"ZY", "05", "12YOGM"},    // R103 has no zone 12
        {"ZX", "04", "01YOGM;--"}, // a zone that is statement text
        {"ZW", "04", "ZWYOGM"},    // listed in R-102 without a column
        {"ZW", "06", "ZWYOGM"},    {"US' or '1", "05", nullptr}, // no zone, so no statement at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guk) + " " + c.ser);
        // This code maps to no zone, so no statement is built and the call just returns zero.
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
            // The error message has to contain the built column name, which is how each row's
            // expected name is checked.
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
    // With a grade, only brackets whose grade price is above zero count. When none qualifies, the
    // general YOOGUM price is used. The EMS discount comes from the waybill's customer: 9800 ×
    // 0.652 = 6389.6 rounds up to 6390, and 13000 × 0.9 = 11700.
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
        // Here no rate also writes wonamt as zero, whereas the customer lookup left it at its
        // mark.
        EXPECT_TRUE(f.result.isZero());
        EXPECT_TRUE(f.wonamt.isZero());
        EXPECT_EQ(f.errmsg, kNoRate);
    }
    // A weight of 0 is no rate with halrat cleared as well. A text that is not a number throws
    // ConvertError, as in the customer lookup.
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
        // These waybills carry grades whose column R002 lacks. The database error is not thrown;
        // it comes back as kDataError with a zero result, and wonamt keeps its mark.
        const Fee f = yoogum2(dun, "SG", "0.5", "04");
        EXPECT_TRUE(f.result.isZero());
        EXPECT_EQ(f.errmsg, kDataError);
        EXPECT_EQ(f.wonamt, kMark);
    }
    // R002 still holds its eight rows, so the refused statements changed nothing.
    EXPECT_EQ(value(QStringLiteral("select count(*) from R002")), QStringLiteral("8"));
}

// ---- customer scope, balance, customer lookups --------------------------------------------

TEST(CustomerScope, ABranchUserSeesTheActiveCustomersOfTheOwnAgency) {
    // Unrestricted users get exactly this text with no parameters, and they see every customer,
    // including ended ones.
    const QString all = U("Select CUSCDE[거래처코드], CUSNME[거래처명] from L003 ");
    struct Case {
        QString kind, dptcde, daesab;
        bool restricted;
        QStringList customers; // with the demo and test customers
    };
    // Only the Branch rows are restricted, to the active customers of the session's agency. The
    // agency is bound through a single ? placeholder rather than written into the text.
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
        const UserSession s = sessionOf(c.kind, c.dptcde, c.daesab, QString());
        const PopupQuery q = ScopeStatements::customerPopup(s);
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
        // Both forms agree whenever the date reads, including 0 for an unknown customer.
        EXPECT_EQ(CustomerRules::balance(db(), U(c.cuscde), U(c.jandat)), c.balance);
        EXPECT_EQ(CustomerRules::balanceIfKnown(db(), U(c.cuscde), U(c.jandat)), c.balance);
    }
    // A failed read keeps its -1 in the old form and is nothing in the new one, where -1 won
    // can only be a balance.
    EXPECT_EQ(CustomerRules::balance(db(), QStringLiteral("QX00001"), QStringLiteral("2024AB15")),
              -1);
    EXPECT_EQ(
        CustomerRules::balanceIfKnown(db(), QStringLiteral("QX00001"), QStringLiteral("2024AB15")),
        std::nullopt);
}

TEST(CustomerLookups, FlagsChargesAndTheirNotFoundValues) {
    const QString c1 = QStringLiteral("FT00001");
    const QString c2 = QStringLiteral("FT00002");
    const QString none = QStringLiteral("NOBODY");
    EXPECT_TRUE(CustomerRules::printsBranchName(db(), c1));
    EXPECT_FALSE(CustomerRules::printsBranchName(db(), c2));
    EXPECT_FALSE(CustomerRules::printsBranchName(db(), none));
    EXPECT_FALSE(CustomerRules::printsAddress(db(), c1));
    EXPECT_TRUE(CustomerRules::printsAddress(db(), c2));
    EXPECT_TRUE(CustomerRules::hasFixedCarrier(db(), c1));
    EXPECT_FALSE(CustomerRules::hasFixedCarrier(db(), c2));
    // The charge is in whole won, so 2500.50 is rounded up to 2501. An unknown customer gets 0.
    // The text check shows no fraction is carried.
    EXPECT_EQ(QString::number(CustomerRules::pickupCharge(db(), c1)),
              QStringLiteral("2501")); // 2500.50 in whole won
    EXPECT_EQ(CustomerRules::pickupCharge(db(), c1), 2501);
    EXPECT_EQ(QString::number(CustomerRules::pickupCharge(db(), none)), QStringLiteral("0"));
    EXPECT_EQ(CustomerRules::pickupCharge(db(), none), 0);
    EXPECT_EQ(CustomerRules::deliveryCharge(db(), c1), 1800);
    EXPECT_EQ(CustomerRules::deliveryCharge(db(), none), 0);
    // The kind text picks the charge: "2" gives the pickup charge and "3" the delivery charge,
    // matching the two routines above. An unknown customer gets 0.
    EXPECT_EQ(CustomerRules::chargeOfKind(db(), c1, QStringLiteral("2")), 2501);
    EXPECT_EQ(CustomerRules::chargeOfKind(db(), c1, QStringLiteral("3")), 1800);
    EXPECT_EQ(CustomerRules::chargeOfKind(db(), none, QStringLiteral("2")), 0);

    {
        const UserSession s = sessionOf(UserKind::Super, QString(), QString(), QString());
        EXPECT_TRUE(CustomerRules::agencyHasCustomers(db(), s));
    }
    {
        // No demo customer has a pickup agency or is one of the two named customers.
        const UserSession s =
            sessionOf(UserKind::Employee, QStringLiteral("102"), QStringLiteral("X"), QString());
        // The agency code "X" matches nothing in the demo rows. Setting it on FT00003 turns the
        // answer true, and clearing it again restores the demo rows for later tests.
        EXPECT_FALSE(CustomerRules::agencyHasCustomers(db(), s));
        exec(QStringLiteral("update L003 set GIPCDE = 'X' where CUSCDE = 'FT00003'"));
        EXPECT_TRUE(CustomerRules::agencyHasCustomers(db(), s));
        exec(QStringLiteral("update L003 set GIPCDE = '' where CUSCDE = 'FT00003'"));
    }
}

TEST(CustomerLookups, ConditionMakersBySessionKind) {
    {
        UserSession s =
            sessionOf(UserKind::Customer, QString(), QString(), QString(), QStringLiteral("000"));
        // With customer "000" the carrier list is written into the condition as given, parentheses
        // included. With a real customer code the condition is empty.
        s.carrierList = QStringLiteral("('11','12')");
        EXPECT_EQ(ScopeStatements::carrierGroupCondition(s, QStringLiteral("A.GIIGBN")),
                  QStringLiteral("AND (A.GIIGBN IN ('11','12'))"));
        s.customer = QStringLiteral("QX00001");
        EXPECT_EQ(ScopeStatements::carrierGroupCondition(s, QStringLiteral("A.GIIGBN")), QString());
    }
    {
        // Kind "D" gets a fixed condition with no parameters, built over the two aliases passed
        // in.
        const UserSession s = sessionOf(QStringLiteral("D"), QString(), QString(), QString());
        EXPECT_EQ(
            ScopeStatements::deliveryClubCondition(s, QStringLiteral("A"), QStringLiteral("B")),
            SqlFragment(QStringLiteral("AND (((A.GYEGBN = '02') OR (A.GYEGBN = '01' AND "
                                       "B.TAKCDE <> '01')))")));
    }
    {
        // Kind "B" binds its carrierGroup as a parameter instead of writing it into the text.
        UserSession s = sessionOf(QStringLiteral("B"), QString(), QString(), QString());
        s.carrierGroup = QStringLiteral("13");
        const SqlFragment f =
            ScopeStatements::deliveryClubCondition(s, QStringLiteral("A"), QStringLiteral("B"));
        EXPECT_TRUE(f.text.startsWith(QStringLiteral("AND ")));
        EXPECT_TRUE(f.text.contains(QStringLiteral("B.GIIGBN = ?")));
        EXPECT_EQ(f.params, QList<SqlValue>{QStringLiteral("13")});
    }
    // Super, Branch and Customer sessions get no delivery-club condition at all.
    for (const QString& kind : {UserKind::Super, UserKind::Branch, UserKind::Customer}) {
        const UserSession s = sessionOf(kind, QString(), QString(), QString());
        EXPECT_TRUE(
            ScopeStatements::deliveryClubCondition(s, QStringLiteral("A"), QStringLiteral("B"))
                .isEmpty());
    }
}

// ---- other routines -----------------------------------------------------------------------

TEST(OtherRoutines, ColumnLettersBothWays) {
    struct Case {
        int col;
        const char* letters;
    };
    // Letters are bijective base 26. For example, 27 = 1×26 + 1 gives AA, and 702 = 26×26 + 26
    // gives ZZ, the last two-letter column.
    const Case cases[] = {{1, "A"},   {26, "Z"},  {27, "AA"},  {52, "AZ"},  {53, "BA"},
                          {78, "BZ"}, {79, "CA"}, {676, "YZ"}, {677, "ZA"}, {702, "ZZ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(TextForms::columnLetters(c.col), U(c.letters));
        EXPECT_EQ(TextForms::columnNumber(U(c.letters)), c.col);
    }
    // Round trip over every one- and two-letter column.
    for (int col = 1; col <= 702; ++col)
        ASSERT_EQ(TextForms::columnNumber(TextForms::columnLetters(col)), col) << col;
    // Outside 1 to 702 the letters are empty.
    for (int col : {0, -1, 703})
        EXPECT_EQ(TextForms::columnLetters(col), QString()) << col;
    struct Back {
        const char* letters;
        int col;
    };
    // Lowercase, a digit or empty text alone give 0. Mixed case and three letters give the listed
    // values; for example, AAA reads like AA.
    const Back back[] = {{"a", 0}, {"", 0}, {"1", 0}, {"AAA", 27}, {"aA", 1}, {"Ab", 26}};
    for (const Back& b : back)
        EXPECT_EQ(TextForms::columnNumber(U(b.letters)), b.col) << b.letters;
}

TEST(OtherRoutines, EmsItemTextTakesLettersDigitsAndFifteenSymbols) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The accepted rows use ASCII letters, digits, spaces and the symbols shown, and empty text
    // also passes. Hangul, full-width letters, a tab, and symbols such as %, /, * and " are
    // refused.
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
        EXPECT_EQ(TextForms::isEmsItemText(U(c.text)), c.ok);
    }
    // isEnglish accepts "z1" but not "1z" or empty text, so a leading digit fails it.
    EXPECT_TRUE(TextForms::isEnglish(QStringLiteral("z1")));
    EXPECT_FALSE(TextForms::isEnglish(QStringLiteral("1z")));
    EXPECT_FALSE(TextForms::isEnglish(QString()));
}

TEST(OtherRoutines, DepartmentPopupsFollowTheRightsLevel) {
    // Super and Employee sessions both get this unfiltered text. For the Employee the restriction
    // appears only in departmentCondition, as a LIKE on the level followed by "%".
    const QString all = U("select DPTCDE[코드],DPTNME[코드명] from I102 ");
    const QString tr = U("select DPTCDE[코드],DPTNME[코드명] from I102 WHERE "
                         "(SUBSTRING(DPTCDE,1,2) = '20')  ");
    {
        const UserSession s = sessionOf(UserKind::Super, QString(), QString(), QStringLiteral("2"));
        EXPECT_EQ(ScopeStatements::departmentPopup(s), PopupQuery(all));
        EXPECT_EQ(ScopeStatements::terminalDepartmentPopup(s), PopupQuery(tr));
        EXPECT_TRUE(ScopeStatements::departmentCondition(s).isEmpty());
        EXPECT_TRUE(ScopeStatements::departmentAllowed(db(), s, QStringLiteral("999")));
    }
    {
        const UserSession s =
            sessionOf(UserKind::Employee, QStringLiteral("103"), QString(), QStringLiteral("103"));
        EXPECT_EQ(ScopeStatements::departmentPopup(s), PopupQuery(all));
        EXPECT_EQ(ScopeStatements::terminalDepartmentPopup(s), PopupQuery(tr));
        EXPECT_EQ(ScopeStatements::departmentCondition(s),
                  SqlFragment(QStringLiteral(" AND (A.DPTCDE LIKE ?) "), {QStringLiteral("103%")}));
        EXPECT_TRUE(ScopeStatements::departmentAllowed(db(), s, QStringLiteral("201")));
        EXPECT_FALSE(ScopeStatements::departmentAllowed(db(), s, QStringLiteral("20")));
    }
    {
        const UserSession s =
            sessionOf(UserKind::Terminal, QStringLiteral("201"), QString(), QStringLiteral("20"));
        // A Terminal with level 20 binds "20%" in both popups, so only department 201 is listed.
        const PopupQuery dpt = ScopeStatements::departmentPopup(s);
        EXPECT_EQ(dpt.params(), QList<SqlValue>{QStringLiteral("20%")});
        EXPECT_EQ(popupRows(dpt), QStringList{QStringLiteral("201")});
        const PopupQuery trq = ScopeStatements::terminalDepartmentPopup(s);
        EXPECT_TRUE(trq.text().startsWith(tr));
        EXPECT_EQ(trq.params(), QList<SqlValue>{QStringLiteral("20%")});
        EXPECT_EQ(popupRows(trq), QStringList{QStringLiteral("201")});
    }
    {
        // A wildcard in the level is matched as itself.
        const UserSession s =
            sessionOf(UserKind::Employee, QStringLiteral("401"), QString(), QStringLiteral("_0"));
        EXPECT_TRUE(popupRows(ScopeStatements::departmentPopup(s)).isEmpty());
    }
    {
        // The level is a department itself: its codes and the codes below it pass.
        const UserSession s =
            sessionOf(UserKind::Terminal, QStringLiteral("201"), QString(), QStringLiteral("201"));
        EXPECT_TRUE(ScopeStatements::departmentAllowed(db(), s, QStringLiteral("201")));
        EXPECT_TRUE(ScopeStatements::departmentAllowed(db(), s, QStringLiteral("201005")));
        EXPECT_FALSE(ScopeStatements::departmentAllowed(db(), s, QStringLiteral("401")));
    }
    // This popup takes no session. It lists only six-character departments that have not ended and
    // whose code begins with 20, 30 or 40.
    EXPECT_EQ(ScopeStatements::terminalAndBranchDepartmentPopup(),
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
    // Each row gives the expected sabunn and jikkup texts. Agency 20100001 is limited to code 99,
    // and 30100011 to codes beginning with 3. Level 2 allows the shared REMARK only, while level 3
    // adds the branch one. An empty jikkup text means no popup.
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
        const UserSession s = sessionOf(c.kind, QString(), c.daesab, c.lvlcde);
        EXPECT_EQ(ScopeStatements::staffKindPopup(s), PopupQuery(c.sabunn));
        const PopupQuery j = ScopeStatements::branchStaffKindPopup(s);
        EXPECT_EQ(j, PopupQuery(c.jikkup));
        // Rows are read only when the popup has text, because an empty query has nothing to run.
        if (!j.isEmpty()) {
            EXPECT_EQ(popupRows(j), c.jikkupRows);
        }
    }
}

TEST(OtherRoutines, DepartmentLookupsFallBackToTheSession) {
    const UserSession s =
        sessionOf(UserKind::Employee, QStringLiteral("102"), QString(), QString());
    // A staff number or short code that is found gives its own department. One that is not found
    // falls back to the session's 102. The carrier lookup has no session, so an unknown code gives
    // empty text.
    EXPECT_EQ(CustomerRules::staffDepartment(db(), s, QStringLiteral("22400003")),
              QStringLiteral("201"));
    EXPECT_EQ(CustomerRules::staffDepartment(db(), s, QStringLiteral("NOBODY")),
              QStringLiteral("102"));
    EXPECT_EQ(CustomerRules::shortCodeDepartment(db(), s, QStringLiteral("TM")),
              QStringLiteral("201"));
    EXPECT_EQ(CustomerRules::shortCodeDepartment(db(), s, QStringLiteral("XX")),
              QStringLiteral("102"));
    EXPECT_EQ(CustomerRules::shortCodeCarrier(db(), QStringLiteral("PK")), QStringLiteral("13"));
    EXPECT_EQ(CustomerRules::shortCodeCarrier(db(), QStringLiteral("XX")), QString());
}

TEST(OtherRoutines, PhoneNumbers) {
    struct Case {
        const char* in;
        const char* remake; // with "ORG" as the original
        const char* remake1;
    };
    // Dashes follow the area code: 02 takes two digits and the others take three. The middle part
    // is three or four digits, depending on length. With the fallback "ORG", text that fits no
    // form returns "ORG". Without a fallback, the input comes back as is, and the eight-digit
    // number stays undashed.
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
        EXPECT_EQ(TextForms::dashedPhoneNumber(U(c.in), QStringLiteral("ORG")), U(c.remake));
        EXPECT_EQ(TextForms::dashedPhoneNumber(U(c.in)), U(c.remake1));
    }
    struct Clean {
        const char* in;
        const char* out;
    };
    // Spaces, dashes, slashes, dots, colons and commas are dropped, and a 0 is put in front when
    // the text does not start with one, so even empty text becomes "0". Parentheses are kept.
    const Clean cleans[] = {{"10-1234 5678", "01012345678"},
                            {"02/123.4567", "021234567"},
                            {"0:31,1", "0311"},
                            {"", "0"},
                            {"(02)1234", "0(02)1234"}};
    for (const Clean& c : cleans)
        EXPECT_EQ(TextForms::cleanPhoneNumber(U(c.in)), U(c.out)) << c.in;
    // The tail is the last eight digits, and a shorter number is returned whole.
    EXPECT_EQ(TextForms::phoneTail(QStringLiteral("01012345678")), QStringLiteral("12345678"));
    EXPECT_EQ(TextForms::phoneTail(QStringLiteral("1234")), QStringLiteral("1234"));
}
