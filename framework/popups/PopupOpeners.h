#pragma once

// The openers of the code-search popups for pop edits and grid cells: each prepares the statement,
// shows a new popup modally and carries the chosen row back.

#include "shell/rules/PopupQuery.h"

#include <QString>
#include <QVariant>

#include <array>

class QWidget;
class RemoteConnection;
class TkcEdit;
class TkcPopEdit;
class TktGrid;

// Fills the pop edit with the chosen code and nameEdit with its name.
void EditDefaultPopup(RemoteConnection* db, const PopupQuery& query, TkcPopEdit* edit,
                      TkcEdit* nameEdit, const QString& caption);
// Fills the controls of the pop edit's display-control list with the chosen marked columns.
void EditCustomPopup(RemoteConnection* db, const PopupQuery& query, TkcPopEdit* edit,
                     const QString& caption);
// code carries the current cell's text in and the chosen code out; true when closed with OK.
bool GridDefaultPopup(RemoteConnection* db, const PopupQuery& query, TktGrid* grid, QString& code,
                      QString& name, const QString& caption);
// The field names of the current column and the n-1 after it, and the chosen values for them.
bool GridCustomPopup(RemoteConnection* db, const PopupQuery& query, TktGrid* grid,
                     std::array<QVariant, 10>& fieldNames, std::array<QVariant, 10>& values,
                     const QString& caption);

// The calendar under the grid's current cell, set to the cell's date ("YYYYMMDD" or "YYYY-MM-DD");
// the chosen date comes back in the cell's own form, true when a date was chosen.
bool GridCalendarPopup(TktGrid* grid, QString& date);

// Makes the openers above the pop edit's popup hooks; answers true for static initialisation.
bool InstallPopupOpeners();
