#pragma once

// Test rows of the tracking tests, under codes no other data uses: waybills "ZTR...",
// customers "ZTC...", agencies "ZTA..." and the carrier "Z9"; and a fixture that opens the
// tracking screen for a user kind with a home folder of its own.

#include "framework/ScreenHost.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "platform/RegistryKey.h"
#include "shell/QuickSearch.h"
#include "shell/Session.h"
#include "tests/support/TestDb.h"
#include "tracking/LI5126.h"

#include <QPair>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace TrackingRows {

inline void clear() {
    exec(QStringLiteral("DELETE FROM L117 WHERE DUNCDE LIKE 'ZTR%'"));
    exec(QStringLiteral("DELETE FROM L109 WHERE DUNCDE LIKE 'ZTR%'"));
    exec(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZTR%'"));
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'ZTC%'"));
    exec(QStringLiteral("DELETE FROM L101 WHERE SABUNN LIKE 'ZTA%'"));
    exec(QStringLiteral("DELETE FROM J114 WHERE TAKCDE = 'Z9'"));
}

inline void addCustomer(const QString& code, const QString& agency,
                        const QList<QPair<QString, SqlValue>>& more = {}) {
    QString columns = QStringLiteral("CUSCDE, CUSNME, BIZSAB");
    QString marks = QStringLiteral("?, ?, ?");
    QList<SqlValue> values = {code, QStringLiteral("추적시험 ") + code, agency};
    for (const auto& [column, value] : more) {
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    exec(QStringLiteral("INSERT INTO L003 (%1) VALUES (%2)").arg(columns, marks), values);
}

// A waybill of the customer received on the day, with further columns as given.
inline void addWaybill(const QString& duncde, const QString& customer, const QString& day,
                       const QList<QPair<QString, SqlValue>>& more = {}) {
    QString columns = QStringLiteral("DUNCDE, CUSCDE, ADDDAT");
    QString marks = QStringLiteral("?, ?, ?");
    QList<SqlValue> values = {duncde, customer, day};
    for (const auto& [column, value] : more) {
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    exec(QStringLiteral("INSERT INTO L111 (%1) VALUES (%2)").arg(columns, marks), values);
}

inline QStringList events(const QString& duncde) {
    return rows(QStringLiteral("SELECT DUNSLN, JNGNUM, POSTNM, JNGCDE, JNGDAT, JNGTIM FROM L117 "
                               "WHERE DUNCDE = ? ORDER BY DUNSLN"),
                {duncde});
}

} // namespace TrackingRows

// Each test starts without test rows, as an employee whose home folder is empty, and ends with
// the screen closed and the rows gone.
class TrackingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TrackingRows::clear();
        RegistryKey::info().writeString(QStringLiteral("HomeDir"), home.path());
        signInAs(QStringLiteral("사원"));
        gWEBURL.clear();
    }
    void TearDown() override {
        form.reset();
        TrackingRows::clear();
        signInAs(QString());
    }
    static void signInAs(const QString& kind, const QString& customer = {},
                         const QString& agency = {}) {
        gUserKind = kind;
        gCUSCDE = customer;
        gDAESAB = agency;
    }
    // Shown and active, as the protocol opens it.
    TfLI5126& open() {
        form = std::make_unique<TfLI5126>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Types the number and presses Enter in the number field.
    void lookUp(const QString& number) {
        form->DUNCDE_SA->setFocus();
        form->DUNCDE_SA->setText(number);
        QTest::keyClick(form->DUNCDE_SA, Qt::Key_Return);
    }
    QString shown(const char* field) const {
        return form->RecordEdit(QString::fromLatin1(field))->text();
    }
    QStringList todaysFile() const {
        return ReadDayWaybillHistory(TfLI5126::wf_HistoryFile(QDate::currentDate()));
    }

    QTemporaryDir home;
    std::unique_ptr<TfLI5126> form;
};
