// The order-sheet field catalogue (common codes 'C-031') and the master tables order intake
// reads (R001's port code, R003, E105, E110), against the schema and demo rows the fixture
// loads: every target field of the order grid is in the catalogue once, under the codes and
// titles the matching master and the automatic matching rely on, and the tables keep the keys
// their readers assume.

#include "intake/TargetFields.h"
#include "platform/DataError.h"
#include "tests/intake/IntakeRulesSupport.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// The target fields of an order row, as the program's field table holds them (the grid test
// holds that table to the order the load records their grid columns in).
const QStringList kTargetFields = [] {
    QStringList names;
    for (const TargetFieldInfo& f : TargetFields::all())
        names.append(QString::fromLatin1(f.name));
    return names;
}();

QStringList catalogue(const QString& column, const QString& where = QStringLiteral("1 = 1")) {
    QStringList out = rows(
        QStringLiteral("SELECT %1 FROM J104 WHERE JOBCDE = 'C-031' AND %2").arg(column, where));
    std::sort(out.begin(), out.end());
    return out;
}

QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

TEST(TargetFieldCatalogue, HoldsEveryTargetFieldOnceAndNothingElse) {
    ASSERT_EQ(kTargetFields.size(), 92);
    ASSERT_EQ(QSet<QString>(kTargetFields.begin(), kTargetFields.end()).size(), 92);
    EXPECT_EQ(catalogue(QStringLiteral("REMARK")), sorted(kTargetFields));
}

// The program's own field table carries each field under the catalogue row that names it, with
// that row's title, so the screens can show a field's title without a query.
TEST(TargetFieldCatalogue, TheProgramsFieldTableAgreesWithTheCatalogue) {
    QStringList program;
    for (const TargetFieldInfo& f : TargetFields::all())
        program.append(QStringLiteral("%1|%2|%3")
                           .arg(QString::fromLatin1(f.code), QString::fromLatin1(f.name),
                                QString::fromUtf8(f.title)));
    EXPECT_EQ(catalogue(QStringLiteral("CDEKEY, REMARK, CDENME")), sorted(program));
}

// Codes the matching master and the template writer name, with the field each stands for.
// An empty field: the row must exist, whatever field it holds.
TEST(TargetFieldCatalogue, TheNamedCodesHoldTheirFields) {
    struct Case {
        const char* code;
        const char* field;
        const char* offered; // REMAR5
    };
    const Case cases[] = {
        {"10-01", "SERGBN", "Y"}, {"10-03", "MEMNME", "Y"}, {"10-09", "GUKGAA", "Y"},
        {"10-10", "GUKNME", ""},  {"10-11", "OWNZIP", "Y"}, {"10-12", "OWNAD1", "Y"},
        {"10-13", "OWNAD2", "Y"}, {"10-14", "OWNAD3", "Y"}, {"10-15", "OWNAD4", "Y"},
        {"10-16", "OWNAD5", "Y"}, {"10-17", "HANCDE", ""},  {"10-3", "", ""},
        {"10-41", "", ""},        {"11-01", "ITMLST", "Y"}, {"11-08", "ITMSIN", "Y"},
        {"12-01", "ITMGBN", "Y"}, {"12-03", "BOOHUM", "Y"}, {"12-04", "ITMTYP", "Y"},
        {"12-05", "CHLYES", "Y"}, {"36-1", "DUNCDE", "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QStringList found =
            rows(QStringLiteral("SELECT REMARK, REMAR5 FROM J104 WHERE JOBCDE = 'C-031' AND "
                                "CDEKEY = ?"),
                 {c.code});
        ASSERT_EQ(found.size(), 1);
        const QStringList cells = found.front().split(QLatin1Char('|'));
        if (*c.field) {
            EXPECT_EQ(cells[0], QString::fromUtf8(c.field));
        }
        EXPECT_EQ(cells[1], QString::fromUtf8(c.offered));
    }
}

// The screens find these fields by title: each title must name exactly one field.
TEST(TargetFieldCatalogue, EachTitleTheMatchingReliesOnNamesOneField) {
    struct Case {
        const char* title;
        const char* field;
    };
    const Case cases[] = {
        {"수화인명", "MEMNME"},         {"수화인우편번호", "OWNZIP"}, {"수화인주소1", "OWNAD1"},
        {"수화인주소2", "OWNAD2"},      {"배송메모", "ADMEMO"},       {"수화인전화번호", "OWNTEL"},
        {"수화인핸드폰번호", "MODTEL"}, {"상품명", "ITMLST"},         {"상품옵션", "ITMOPT"},
        {"상품수량", "ORDQTY"},         {"주문번호", "ORDCDE"},       {"정산구분", "WIPGBN"},
        {"주문처명", "ORDNME"},         {"픽업구분", "PIKCHK"},       {"EMS송장번호", "CHNCDE"},
        {"국가코드", "GUKGAA"},         {"주코드", "OWNAD5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(rows(QStringLiteral("SELECT REMARK FROM J104 WHERE JOBCDE = 'C-031' AND "
                                      "CDENME = ?"),
                       {c.title}),
                  QStringList{QString::fromUtf8(c.field)});
    }
}

// Titles beginning with "송화" are offered only to customers that print the shipper from the
// order sheet, so they must be the shipper fields and nothing else.
TEST(TargetFieldCatalogue, ShipperTitlesAreExactlyTheShipperFields) {
    EXPECT_EQ(catalogue(QStringLiteral("REMARK"), QStringLiteral("CDENME LIKE '송화%'")),
              sorted({"SNDAD1", "SNDAD2", "SNDCTY", "SNDMOD", "SNDNME", "SNDTEL", "SNDZIP"}));
}

// The highlighted fields are those an order row cannot pass its checks without; all of them
// must be offered to every user before a layout is chosen (codes below '45').
TEST(TargetFieldCatalogue, HighlightedFieldsAreTheOnesEveryCleanRowNeeds) {
    const QStringList required = {"ITMLST", "ITMSIN", "HSCODE", "WONSAN", "ITMTYP",
                                  "BOOHUM", "ORDAMT", "SGAROO", "SSEROO", "HEIGHT",
                                  "OWNTE1", "OWNTE2", "OWNTE3", "OWNTE4", "OWNAD1",
                                  "MEMNME", "GUKGAA", "OWNZIP", "SERGBN"};
    EXPECT_EQ(catalogue(QStringLiteral("REMARK"), QStringLiteral("REMAR6 = 'p'")),
              sorted(required));
    EXPECT_EQ(catalogue(QStringLiteral("REMARK"),
                        QStringLiteral("REMAR6 = 'p' AND REMAR5 = 'Y' AND CDEKEY < '45'")),
              sorted(required));
}

// ---- master tables

class MasterTables : public ::testing::Test {
protected:
    static void clean() {
        exec(QStringLiteral("DELETE FROM R001 WHERE GUKGAA IN ('ZT', 'ZU')"));
        exec(QStringLiteral("DELETE FROM R003 WHERE CUSCDE LIKE 'ZT%'"));
        exec(QStringLiteral("DELETE FROM E105 WHERE CUSCDE LIKE 'ZT%'"));
        exec(QStringLiteral("DELETE FROM E110 WHERE HSCODE LIKE 'ZT%'"));
    }
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }

    static bool accepted(const QString& sql, const QList<SqlValue>& params) {
        try {
            exec(sql, params);
            return true;
        } catch (const DataError& e) {
            EXPECT_EQ(e.kind(), DataError::Kind::Statement) << e.message().toStdString();
            return false;
        }
    }
};

TEST_F(MasterTables, EveryDemoCountryHasAFiveLetterPortCode) {
    EXPECT_EQ(rows(QStringLiteral("SELECT GUKGAA FROM R001 WHERE CHAR_LENGTH(PODCOD) <> 5")),
              QStringList{});
    EXPECT_EQ(rows(QStringLiteral("SELECT PODCOD FROM R001 WHERE GUKGAA = 'JP'")),
              QStringList{"JPTYO"});
}

TEST_F(MasterTables, APortCodeIsFiveCharactersAtMostAndEmptyByDefault) {
    const QString insert =
        QStringLiteral("INSERT INTO R001 (GUKGAA, GUKNME, PODCOD) VALUES (?, ?, ?)");
    EXPECT_TRUE(accepted(insert, {"ZT", "시험국", "ZTABC"}));
    EXPECT_FALSE(accepted(insert, {"ZU", "시험국", "ZUABCD"}));
    exec(QStringLiteral("INSERT INTO R001 (GUKGAA, GUKNME) VALUES ('ZU', '시험국')"));
    EXPECT_EQ(rows(QStringLiteral("SELECT GUKGAA, PODCOD FROM R001 WHERE GUKGAA IN ('ZT', 'ZU') "
                                  "ORDER BY GUKGAA")),
              (QStringList{"ZT|ZTABC", "ZU|"}));
}

// One alias list per customer, country and service: a row differing in any key part is new.
TEST_F(MasterTables, ServiceAliasesAreKeyedByCustomerCountryAndService) {
    const QString insert = QStringLiteral(
        "INSERT INTO R003 (CUSCDE, GUKGAA, SERGBN, SERBUL, REMARK) VALUES (?, ?, ?, ?, ?)");
    struct Case {
        const char* cuscde;
        const char* gukgaa;
        const char* sergbn;
        const char* serbul;
        bool stored;
    };
    const Case cases[] = {
        {"ZTM01", "JP", "04", "EXPRESS , EMS", true},
        {"ZTM01", "JP", "04", "SPEEDPOST", false}, // same key
        {"ZTM01", "JP", "06", "KPACKET", true},
        {"ZTM01", "US", "04", "EMS", true},
        {"ZTM02", "JP", "04", "EMS", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.cuscde, c.gukgaa, c.sergbn).toStdString());
        EXPECT_EQ(accepted(insert, {c.cuscde, c.gukgaa, c.sergbn, c.serbul, ""}), c.stored);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT SERBUL FROM R003 WHERE CUSCDE = 'ZTM01' AND "
                                  "GUKGAA = 'JP' AND SERGBN = '04'")),
              QStringList{"EXPRESS , EMS"});
    // The alias list and the note hold 50 characters each.
    EXPECT_TRUE(accepted(insert, {"ZTM03", "JP", "04", QString(50, QLatin1Char('A')),
                                  QString(50, QLatin1Char('B'))}));
    EXPECT_FALSE(accepted(insert, {"ZTM03", "US", "04", QString(51, QLatin1Char('A')), ""}));
}

// Item texts are matched exactly, so texts that differ only in case or trailing blanks are
// separate items; the upload's replace overwrites only the very same text.
TEST_F(MasterTables, DeclaredGoodsAreKeyedByTheExactItemText) {
    const QString replace =
        QStringLiteral("REPLACE INTO E105 (CUSCDE, ITMLST, HSCODE, ITMSIN) VALUES (?, ?, ?, ?)");
    exec(replace, {"ZTM01", "Snail Cream", "330499", "Skin cream"});
    exec(replace, {"ZTM01", "snail cream", "330499", "Cream, lower case"});
    exec(replace, {"ZTM01", "Snail Cream ", "330499", "Cream, blank"});
    exec(replace, {"ZTM02", "Snail Cream", "330410", "Other customer"});
    exec(replace, {"ZTM01", "Snail Cream", "330410", "Skin cream, again"});

    EXPECT_EQ(
        rows(QStringLiteral("SELECT CONCAT('[', ITMLST, ']'), HSCODE, ITMSIN FROM E105 "
                            "WHERE CUSCDE = 'ZTM01' ORDER BY ITMLST")),
        (QStringList{"[Snail Cream]|330410|Skin cream, again", "[Snail Cream ]|330499|Cream, blank",
                     "[snail cream]|330499|Cream, lower case"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ITMSIN FROM E105 WHERE CUSCDE = ? AND ITMLST = ?"),
                   {"ZTM01", "Snail Cream"}),
              QStringList{"Skin cream, again"});
    // An item text of 250 characters is kept whole.
    EXPECT_TRUE(accepted(replace, {"ZTM03", QString(250, QChar(0xD55C)), "330499", "Long"}));
    EXPECT_FALSE(accepted(replace, {"ZTM03", QString(251, QChar(0xD55C)), "330499", "Long"}));
}

// The HS code list may name one code several times; its readers take the first name.
TEST_F(MasterTables, TheHsCodeListKeepsACodeUnderSeveralNames) {
    const QString insert = QStringLiteral(
        "INSERT INTO E110 (HSCODE, KORITM, SINITM, BUNRU1, BUNRU2) VALUES (?, ?, ?, ?, ?)");
    exec(insert, {"ZT0001", "기초화장품", "Skin care", "화학", "화장품"});
    exec(insert, {"ZT0001", "메이크업", "Make-up", "화학", "화장품"});
    EXPECT_EQ(rows(QStringLiteral("SELECT KORITM, SINITM, BUNRU1, BUNRU2 FROM E110 WHERE "
                                  "HSCODE = 'ZT0001' ORDER BY KORITM")),
              (QStringList{"기초화장품|Skin care|화학|화장품", "메이크업|Make-up|화학|화장품"}));
}

// The demo exporter's declared goods point at HS codes the list can name.
TEST_F(MasterTables, DemoDeclaredGoodsHaveNamedHsCodes) {
    EXPECT_FALSE(
        rows(QStringLiteral("SELECT ITMLST FROM E105 WHERE CUSCDE = 'QX00001'")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT G.ITMLST FROM E105 G WHERE NOT EXISTS (SELECT 1 FROM "
                                  "E110 H WHERE H.HSCODE = G.HSCODE)")),
              QStringList{});
}

} // namespace
