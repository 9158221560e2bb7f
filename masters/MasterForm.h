#pragma once

// What the master screens share at their top: the caption, no question on closing, and the
// navigator bar with Find, New, Save, Cancel and Delete, handed to the key handling.

#include "framework/LibAttr.h"
#include "framework/kit/FieldKit.h"

#include <QRect>
#include <QString>

class TkcNavigator;
class TkcPanel;
class TktGrid;
class TSuperForm;

TkcNavigator* SetUpMasterForm(TSuperForm* form, const QString& code, const QString& caption,
                              int width, int height);

// Save and Cancel of a screen whose records are its entry grid's rows: the row being edited or
// inserted is saved through its row-end step, or dropped, and the navigator goes back to browsing.
void SaveEntryGridRow(TkcNavigator* navigator, TktGrid* grid);
void CancelEntryGridRow(TkcNavigator* navigator, TktGrid* grid);

// A field of a search area or a dialog: neither saved nor switching the area's mode.
FieldOptions UnboundField(const char* name, QRect at, double length);
// The search area over its table, acting through the navigator; attr lives as long as the area.
void InitSearchArea(TkcPanel* area, TkcAreaAttr& attr, TkcNavigator* navigator,
                    const QString& table);
