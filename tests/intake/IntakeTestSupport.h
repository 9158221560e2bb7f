#pragma once

// Test customers ("ZI...") and the tables the intake masters touch, and a fixture that opens
// one master screen for a staff user, for the intake tests.

#include "framework/Navigator.h"
#include "shell/Session.h"
#include "tests/support/TestDb.h"

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace IntakeTestTables {

// One HS code the tests use.
inline const QString kHsCode = QStringLiteral("990199");
inline void ensureHsCode() {
    exec(QStringLiteral("DELETE FROM E110 WHERE HSCODE = ?"), {kHsCode});
    exec(QStringLiteral("INSERT INTO E110 (HSCODE, KORITM) VALUES (?, '시험품목')"), {kHsCode});
}
inline void removeHsCode() {
    exec(QStringLiteral("DELETE FROM E110 WHERE HSCODE = ?"), {kHsCode});
}

inline void addCustomer(const QString& code, const QString& name, const QString& phone = {}) {
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, CUSTEL) VALUES (?, ?, ?)"),
         {code, name, phone});
}

// Everything the tests wrote under customers beginning with "ZI".
inline void removeTestCustomers() {
    for (const char* table : {"L004", "J108", "L008", "J118", "L003"})
        exec(QStringLiteral("DELETE FROM %1 WHERE CUSCDE LIKE 'ZI%'").arg(QLatin1String(table)));
}

} // namespace IntakeTestTables

// Each test starts without test customers, as a staff user, and ends with the screen closed
// and its rows removed. A test adds its own customers.
template <class Screen> class IntakeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        IntakeTestTables::removeTestCustomers();
        gUserKind = QStringLiteral("사원");
    }
    void TearDown() override {
        form.reset();
        IntakeTestTables::removeTestCustomers();
        gUserKind.clear();
        gCUSCDE.clear();
        gCUSNME.clear();
    }
    // The logged-in user is the customer's own.
    static void signInAsCustomer(const QString& cus, const QString& name) {
        gUserKind = QStringLiteral("거래처");
        gCUSCDE = cus;
        gCUSNME = name;
    }
    // Shown and active, as the menu opens it.
    Screen& open() {
        form = std::make_unique<Screen>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Types the customer and presses the screen's find button.
    void findWith(TNickName button, const QString& cus) {
        form->CUSCDE_SA->setText(cus);
        form->CA->Button(button)->click();
    }

    std::unique_ptr<Screen> form;
};
