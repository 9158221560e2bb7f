#pragma once

// A fixture that opens the weight screen under a list, as a user kind, over the weighing tests'
// rows.

#include "framework/edits/KcEdits.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LE5113W.h"
#include "terminal/LE5127.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"
#include "tests/terminal/WeighingRows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPair>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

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
