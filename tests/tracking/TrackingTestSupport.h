#pragma once

// A fixture that opens the tracking screen for a user kind with a home folder of its own, over
// the tracking tests' rows.

#include "framework/ScreenHost.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "platform/RegistryKey.h"
#include "shell/QuickSearch.h"
#include "shell/Session.h"
#include "tests/support/TestDb.h"
#include "tests/tracking/TrackingRows.h"
#include "tracking/LI5126.h"

#include <QPair>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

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
