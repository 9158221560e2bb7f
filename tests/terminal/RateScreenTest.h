#pragma once

// A fixture base for the rate and zone master screens: the screen opened shown and active, as the
// menu opens it, and a cell typed over the way a user does it.

#include "framework/grid/Grid.h"
#include "terminal/RateMasterForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class RateScreenTest : public ::testing::Test {
protected:
    void TearDown() override { form.reset(); }

    template <class Screen> Screen& open() {
        auto* screen = new Screen;
        form.reset(screen);
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        return *screen;
    }
    // Opens the cell's editor, types over its text (an empty text clears it) and tabs on.
    static void typeInto(TktGrid* g, int col, int gridRow, const QString& text) {
        g->setFocus();
        g->goCell(col, gridRow);
        g->edit(g->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }

    std::unique_ptr<TfRateMaster> form;
};
