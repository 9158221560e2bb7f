#pragma once

// Test rows of the terminal weighing tests, under codes no other data uses: waybills "ZWG...",
// customers "ZWC...", agencies "ZWA..." and the countries "ZX" (EMS stopped) and "ZY" (no
// availability row); and a fixture that opens the weight screen under a list, as a user kind.

#include "framework/edits/KcEdits.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LE5113W.h"
#include "terminal/LE5127.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QLabel>
#include <QPair>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace WeighingRows {

inline const QString kCustomer = QStringLiteral("ZWC0001");
inline const QString kPrepaid = QStringLiteral("ZWC0002");
inline const QString kOtherCustomer = QStringLiteral("ZWC0003");
inline const QString kAgency = QStringLiteral("ZWA0001");

inline void clear() {
    exec(QStringLiteral("DROP TRIGGER IF EXISTS ZW_L117_REFUSE"));
    exec(QStringLiteral("DELETE FROM L117 WHERE DUNCDE LIKE 'ZWG%'"));
    exec(QStringLiteral("DELETE FROM L109 WHERE DUNCDE LIKE 'ZWG%'"));
    exec(QStringLiteral("DELETE FROM L111_USPS WHERE DUNCDE LIKE 'ZWG%'"));
    exec(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZWG%'"));
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'ZWC%'"));
    exec(QStringLiteral("DELETE FROM K110 WHERE CUSCDE LIKE 'ZWC%'"));
    exec(QStringLiteral("DELETE FROM R001_BA WHERE GUKGAA IN ('ZX', 'ZY')"));
}

inline QString insertOf(const char* table, QString columns, QString marks, QList<SqlValue> values,
                        const QList<QPair<QString, SqlValue>>& more, QList<SqlValue>& out) {
    for (const auto& [column, value] : more) {
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    out = values;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(table), columns, marks);
}

inline void addCustomer(const QString& code, const QList<QPair<QString, SqlValue>>& more = {}) {
    QList<SqlValue> values;
    const QString sql = insertOf("L003", QStringLiteral("CUSCDE, CUSNME"), QStringLiteral("?, ?"),
                                 {code, QStringLiteral("중량시험 ") + code}, more, values);
    exec(sql, values);
}

// A waybill of the customer, waiting at the terminal, with further columns as given.
inline void addWaybill(const QString& duncde, const QString& customer, const QString& service,
                       const QString& country, const QList<QPair<QString, SqlValue>>& more = {}) {
    QList<SqlValue> values;
    const QString sql =
        insertOf("L111", QStringLiteral("DUNCDE, CUSCDE, ADDDAT, SERGBN, GUKGAA"),
                 QStringLiteral("?, ?, ?, ?, ?"),
                 {duncde, customer, QStringLiteral("20261201"), service, country}, more, values);
    exec(sql, values);
}

inline void addItem(const QString& duncde, int line, const QString& itmlst, const QString& hscode,
                    const QString& itmsin = QStringLiteral("Skin cream")) {
    exec(QStringLiteral("INSERT INTO L109 (DUNCDE, ADMSLN, ITMLST, HSCODE, ITMSIN) VALUES "
                        "(?, ?, ?, ?, ?)"),
         {duncde, line, itmlst, hscode, itmsin});
}

// One cell of the waybill's row.
inline QString column(const QString& duncde, const QString& name) {
    return rows(QStringLiteral("SELECT %1 FROM L111 WHERE DUNCDE = ?").arg(name), {duncde})
        .value(0);
}

inline QStringList events(const QString& duncde) {
    return rows(QStringLiteral("SELECT DUNSLN, JNGNUM, POSTNM, JNGCDE, JNGDAT, JNGTIM FROM L117 "
                               "WHERE DUNCDE = ? ORDER BY DUNSLN"),
                {duncde});
}

inline QString serverDay() {
    return fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
}

} // namespace WeighingRows

// Each test starts without test rows, signed in as an employee of the test agency, and ends
// with the screens closed and the rows gone.
class WeighingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        WeighingRows::clear();
        signInAs(QStringLiteral("사원"));
    }
    void TearDown() override {
        screen.reset();
        list.reset();
        WeighingRows::clear();
        signInAs(QString());
    }
    static void signInAs(const QString& kind, const QString& customer = {}) {
        gUserKind = kind;
        gCUSCDE = customer;
        gDAESAB = WeighingRows::kAgency;
    }
    // The weight screen under a list, shown and active; dimensions not asked unless volume.
    TfLE5113W& open(bool volume = false) {
        screen.reset();
        if (!list) list = std::make_unique<TfLE5127>();
        screen = std::make_unique<TfLE5113W>(list.get());
        screen->OwnForm = list.get();
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        if (screen->buuchk->isEnabled() && screen->buuchk->isChecked() != volume)
            screen->buuchk->click();
        // The weighing registers without a label; the label tests clear the mark.
        screen->chk_mii->setChecked(true);
        return *screen;
    }
    // The weight typed and Enter, then the number typed and Enter, as the operator does.
    void weigh(const QString& weight, const QString& number) {
        TfLE5113W& f = *screen;
        f.WEIGHT_SA->setFocus();
        f.WEIGHT_SA->setText(weight);
        QTest::keyClick(f.WEIGHT_SA, Qt::Key_Return);
        f.DUNCDE_SA->setText(number);
        QTest::keyClick(f.DUNCDE_SA, Qt::Key_Return);
    }
    // Width, length and height typed, each with Enter.
    void measure(const QString& width, const QString& length, const QString& height) {
        TfLE5113W& f = *screen;
        for (auto [edit, value] : {std::pair{f.SGAROO_SA, width}, std::pair{f.SSEROO_SA, length},
                                   std::pair{f.HEIGHT_SA, height}}) {
            edit->setText(value);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }
    QString focused() const {
        QWidget* w = screen->focusWidget();
        return w ? w->objectName() : QString();
    }

    std::unique_ptr<TfLE5127> list;
    std::unique_ptr<TfLE5113W> screen;
};
