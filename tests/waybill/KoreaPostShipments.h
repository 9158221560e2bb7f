/*
 * Seeds and removes test shipments for the Korea Post form tests with plain SQL. clear() deletes
 * every L109 and L111 row whose DUNCDE begins "KPT23" and the test customer's L003 row.
 * addCustomer() writes that customer, and add() or addMany() write L111 rows under it; add() also
 * writes one L109 row per item. Fixture runs clear() then addCustomer() before each test and
 * clear() after it, so rows left by an interrupted run never reach the next test. makeForm()
 * builds one of four forms from its class name.
 */
#pragma once

// Shipments for the Korea Post form tests: a customer of their own and waybill numbers that
// begin "KPT23", written straight into L111, L109 and L003 and removed again; and the forms by
// class name.

#include "platform/RemoteDataset.h"
#include "tests/support/TestDb.h"
#include "waybill/LR5370.h"
#include "waybill/LR5371.h"
#include "waybill/LR5372.h"
#include "waybill/LR5375.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include <gtest/gtest.h>

namespace KoreaPostShipments {

inline const QString kCustomer = QStringLiteral("QXKPT23");
inline const QString kCustomerMail = QStringLiteral("ship@kpt23.example");

// One L109 line of a shipment: line is written to ADMSLN and the three strings to the columns of
// the same names.
struct Item {
    int line = 0;
    const char* itmsin = "";
    const char* hscode = "";
    const char* wonsan = "";
};

// One full L111 row for add(). duncde starts empty and add() writes it unchanged to L111 and to
// every L109 line, so the caller must give each shipment its own value, for example from number().
struct Shipment {
    QString duncde;
    const char* chncde = "EG123456785KR";
    const char* gukgaa = "US";
    const char* weight = "1.25";
    const char* weigh2 = "2.0";
    const char* wonamt = "11000";
    const char* wonam2 = "23000";
    const char* sndnme = "한빛무역";
    const char* sndtel = "0226314500";
    const char* sndzip = "07282";
    const char* sndadd = "서울 영등포구 선유로 70";
    const char* memnme = "Emily Johnson";
    const char* ownadd = "1458 Maple Ave Los Angeles CA";
    const char* ownzip = "90015";
    const char* itmgbn = "3";
    const char* boohum = "N";
    const char* booamt = "0";
    const char* ordamt = "60.5";
    const char* itmamt = "12";
    const char* airamt = "23000";
    int ordqty = 3;
    const char* owneml = "emily@example.com";
    const char* modtel = "+1 213 555 0147";
    const char* ordcde = "HB-261211-001";
    // One item by default; a shipment whose list is emptied gets an L111 row and no L109 rows.
    QList<Item> items = QList<Item>(1, Item{1, "Snail cream", "3304.99", "KR"});
};

// Any name other than the first three, an empty or misspelt one included, yields TfLR5375.
inline std::unique_ptr<TRaveWaybillForm> makeForm(const QString& name) {
    if (name == QLatin1String("TfLR5370")) return std::make_unique<TfLR5370>();
    if (name == QLatin1String("TfLR5371")) return std::make_unique<TfLR5371>();
    if (name == QLatin1String("TfLR5372")) return std::make_unique<TfLR5372>();
    return std::make_unique<TfLR5375>();
}

inline QString number(int i) {
    // Zero-padded to at least five digits: number(7) gives "KPT2300007". From 100000 on the field
    // simply grows longer, and the "KPT23" prefix that clear() matches stays intact.
    return QStringLiteral("KPT23%1").arg(i, 5, 10, QLatin1Char('0'));
}

// L109 is cleared before L111 and both by the same prefix, so no item line outlives its shipment;
// the customer row goes last.
inline void clear() {
    exec(QStringLiteral("delete from L109 where DUNCDE like 'KPT23%'"));
    exec(QStringLiteral("delete from L111 where DUNCDE like 'KPT23%'"));
    exec(QStringLiteral("delete from L003 where CUSCDE = ?"), {kCustomer});
}

inline void addCustomer() {
    exec(QStringLiteral("insert into L003 (CUSCDE, CUSNME, CUSMAL) values (?, ?, ?)"),
         {kCustomer, QStringLiteral("KPT 시험"), kCustomerMail});
}

// OWNTE1 to OWNTE4 and SERGBN are literals in the statement, so every row gets the phone parts
// '1', '213', '555', '0147' and SERGBN '04' whatever the Shipment holds. Weights and amounts go
// through SqlValue::decimal and the other fields are passed as given.
inline void add(const Shipment& s) {
    exec(QStringLiteral(
             "insert into L111 (CUSCDE, DUNCDE, CHNCDE, GUKGAA, WEIGHT, WEIGH2, WONAMT, WONAM2, "
             "SNDNME, SNDTEL, SNDZIP, SNDADD, MEMNME, OWNADD, OWNZIP, OWNTE1, OWNTE2, OWNTE3, "
             "OWNTE4, ITMGBN, BOOHUM, BOOAMT, ORDAMT, ITMAMT, AIRAMT, ORDQTY, OWNEML, MODTEL, "
             "ORDCDE, SERGBN) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', '213', "
             "'555', '0147', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '04')"),
         {kCustomer,
          s.duncde,
          s.chncde,
          s.gukgaa,
          SqlValue::decimal(s.weight),
          SqlValue::decimal(s.weigh2),
          SqlValue::decimal(s.wonamt),
          SqlValue::decimal(s.wonam2),
          s.sndnme,
          s.sndtel,
          s.sndzip,
          s.sndadd,
          s.memnme,
          s.ownadd,
          s.ownzip,
          s.itmgbn,
          s.boohum,
          SqlValue::decimal(s.booamt),
          SqlValue::decimal(s.ordamt),
          SqlValue::decimal(s.itmamt),
          SqlValue::decimal(s.airamt),
          s.ordqty,
          s.owneml,
          s.modtel,
          s.ordcde});
    // The item lines are inserted one statement each, after the L111 row, with ADMSLN taken from
    // item.line exactly as given.
    for (const Item& item : s.items)
        exec(QStringLiteral("insert into L109 (DUNCDE, ADMSLN, ITMSIN, HSCODE, WONSAN) values (?, "
                            "?, ?, ?, ?)"),
             {s.duncde, item.line, item.itmsin, item.hscode, item.wonsan});
}

// Plain shipments number(1) to number(count), in one statement.
inline QStringList addMany(int count) {
    QStringList numbers;
    QStringList rows;
    QList<SqlValue> params;
    // Each pass adds one "(?, ?, ?, ...)" group and three parameters; the other six values are
    // literals shared by all rows. A count below 1 leaves no group after "values ".
    for (int i = 1; i <= count; ++i) {
        numbers << number(i);
        rows << QStringLiteral("(?, ?, ?, 'US', 0.35, 0.2, 9000, 8000, 9000.5)");
        // CHNCDE is "LK", then 100000000 + i, then "KR": i = 3 gives "LK100000003KR".
        params << kCustomer << number(i) << QStringLiteral("LK%1KR").arg(100000000 + i);
    }
    exec(QStringLiteral("insert into L111 (CUSCDE, DUNCDE, CHNCDE, GUKGAA, WEIGHT, WEIGH2, "
                        "WONAMT, WONAM2, AIRAMT) values ") +
             rows.join(QStringLiteral(", ")),
         params);
    // The numbers come back in insert order, number(1) first.
    return numbers;
}

// The test customer in place before each test, and every test row gone after it; a dataset
// on the data module's connection for the forms.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        // clear() runs before addCustomer() so the customer row left by an earlier run cannot
        // collide with the new insert.
        clear();
        addCustomer();
        ds.setConnection(&fKDM->db);
    }
    // TearDown clears again so later suites see no KPT23 rows and no test customer.
    void TearDown() override { clear(); }

    RemoteDataset ds;
};

} // namespace KoreaPostShipments
