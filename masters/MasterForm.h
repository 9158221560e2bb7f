#pragma once

// What the master screens share at their top: the caption, no question on closing, and the
// navigator bar with Find, New, Save, Cancel and Delete, handed to the key handling.

#include "platform/SqlValue.h"

#include <QList>
#include <QString>

class TkcNavigator;
class TktGrid;
class TSuperForm;

TkcNavigator* SetUpMasterForm(TSuperForm* form, const QString& code, const QString& caption,
                              int width, int height);

// Save and Cancel of a screen whose records are its entry grid's rows: the row being edited or
// inserted is saved through its row-end step, or dropped, and the navigator goes back to browsing.
void SaveEntryGridRow(TkcNavigator* navigator, TktGrid* grid);
void CancelEntryGridRow(TkcNavigator* navigator, TktGrid* grid);

// The list of such a screen: the statement's rows fill the grid, which takes the focus when there
// are none, and the cursor goes to the named column of the first row. A failed statement is shown
// as an error.
void ListEntryGrid(TSuperForm* form, TktGrid* grid, const QString& sql,
                   const QList<SqlValue>& params, const QString& cursorField);
// New: the list is read first when the grid is empty, then a row is appended in insert mode.
void NewEntryGridRow(TSuperForm* form, TkcNavigator* navigator, TktGrid* grid);
