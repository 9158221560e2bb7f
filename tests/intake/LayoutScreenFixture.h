/*
 * Creates a test customer with one layout whose TYPE01 is 'Q', opens the matching screen and waits
 * for it to become active. Afterwards it closes the screen, fails the test if any message box went
 * unanswered, and deletes the test rows. showHeaders writes header rows to J119 and loads the
 * layout on the screen. headerList, matches and waybillColumn read J119, J118 and J117 back as row
 * strings for the assertions.
 */
#pragma once

// The order-sheet matching master opened for one test customer's layout, for the tests of the
// automatic matching and the template workbook.

#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "intake/LE1118.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class LayoutScreenTest : public ::testing::Test {
protected:
    static inline const QString kCus = QStringLiteral("ZIM0001");

    void SetUp() override {
        // The session globals are set before the screen is constructed, so they are already in
        // place while it opens.
        gUserKind = QStringLiteral("사원");
        gDPTCDE = QStringLiteral("102");
        // Cleaning first removes rows left by an aborted earlier run, which would otherwise
        // collide with the inserts below.
        cleanup();
        exec(QStringLiteral("insert into L003 (CUSCDE, CUSNME) values (?, '자동매칭 시험')"),
             {kCus});
        exec(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, LAYNME, TYPE01) "
                            "values (?, 1, '시험', 'Q')"),
             {kCus});
        // Whatever a test does not answer itself is answered OK and must not occur.
        m_unexpected = std::make_unique<ScopedMsgDlgAnswers>();
        // m_unexpected already exists here, so messages the screen raises while it opens are
        // recorded too.
        screen = std::make_unique<TfLE1118>();
        screen->show();
        screen->activateWindow();
        // An ASSERT in SetUp skips the test body when the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    void TearDown() override {
        // The screen is destroyed before the recorded calls are read, so messages raised while it
        // closes are counted as well.
        screen.reset();
        QStringList texts;
        for (const MsgDlgCall& c : m_unexpected->calls())
            texts << c.text;
        EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
        m_unexpected.reset();
        cleanup();
    }
    static void cleanup() {
        // Every table is cleared by the 'ZIM%' prefix, which removes any customer code starting
        // with ZIM, not only kCus.
        for (const char* table : {"J117", "J118", "J119", "L003"})
            exec(QStringLiteral("delete from %1 where CUSCDE like 'ZIM%'")
                     .arg(QLatin1String(table)));
    }

    // Stores the headers as the layout's header list, columns A, B, ... and shows the layout.
    void showHeaders(const QStringList& headers) {
        // The old headers are deleted first, so a second call replaces the list instead of
        // appending to it.
        exec(QStringLiteral("delete from J119 where CUSCDE = ?"), {kCus});
        // EXLSER counts from 1, and gm_ExlArpaCel_Find gets the same number for the column code;
        // the third header gets EXLSER 3.
        for (int i = 0; i < headers.size(); ++i)
            exec(QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) "
                                "values (?, 1, ?, ?, ?)"),
                 {kCus, i + 1, TfKDM::gm_ExlArpaCel_Find(i + 1), headers.at(i)});
        screen->CUSCDE_SA->setText(kCus);
        screen->CUSSLN_SA->setText(QStringLiteral("1"));
        screen->CUSSLNDSC_SA->setText(QStringLiteral("시험"));
        // The layout is loaded only after customer, sequence and description are filled in.
        screen->wf_Find_CA();
    }

    static QStringList headerList() {
        // Ordering by EXLSER returns the headers in column order.
        return rows(QStringLiteral("select EXLSER, EXLCDE, EXLNME from J119 where CUSCDE = ? "
                                   "and CUSSLN = 1 order by EXLSER"),
                    {kCus});
    }
    static QStringList matches() {
        return rows(QStringLiteral("select MATCDE, EXLCDE, EXLNME, DELCDE from J118 where "
                                   "CUSCDE = ? and CUSSLN = 1 order by MATCDE"),
                    {kCus});
    }
    // value(0) returns an empty string when the layout row is missing.
    static QString waybillColumn() {
        return rows(QStringLiteral("select TYPE01 from J117 where CUSCDE = ? and CUSSLN = 1"),
                    {kCus})
            .value(0);
    }

    std::unique_ptr<ScopedMsgDlgAnswers> m_unexpected;
    std::unique_ptr<TfLE1118> screen;
};
