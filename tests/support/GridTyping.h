#pragma once

// Typing into a data grid's cell as a user does: the cell's editor opened, its text typed over
// (through the input method, so Korean comes as a user's typing does) and left with Tab, which
// ends the cell's edit and moves on.

#include "framework/grid/Grid.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

inline void typeIntoGridCell(TktGrid* grid, int col, int row, const QString& text) {
    grid->setFocus();
    grid->goCell(col, row);
    grid->edit(grid->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor on column " << col << ", row " << row;
    editor->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(editor, &typed);
    QTest::keyClick(editor, Qt::Key_Tab);
}
