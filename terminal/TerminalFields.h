#pragma once

// What the weight list and the weight screen place alike: edits bound to no column, the
// read-only name beside a code, the country and service code edits, and the search area that
// holds them.

#include "framework/LibAttr.h"
#include "framework/kit/FieldKit.h"

#include <QRect>
#include <QString>

class QLabel;
class TkcEdit;
class TkcLabel;
class TkcNavigator;
class TkcPanel;
class TkcPopEdit;

namespace TerminalFields {

// Neither saved nor switching the area's mode.
FieldOptions unbound(const char* name, QRect at);
// The read-only edit that shows a code's name.
TkcEdit* nameEdit(QWidget* area, const char* field, const char* name, QRect at);
// The country code (R001) and the service code (J104 'W-001') with their popups, names
// shown in nameEdit.
TkcPopEdit* countryEdit(QWidget* area, const QString& title, const PopupQuery& query,
                        const char* name, QRect at, TkcEdit* nameEdit);
TkcPopEdit* serviceEdit(QWidget* area, const char* field, const QString& title,
                        const PopupQuery& query, const char* name, QRect at, TkcEdit* nameEdit);
// The customer code CUSCDE_SA with the customers of the user's scope, and its read-only name
// CUSNME_SA.
CustomerFields customerEdits(QWidget* area, QRect codeAt, QRect nameAt);
// The small "~" between the two dates of a range, the title label of the second date: placed
// by its edit, 10 px left of it, so the edit stands at least 24 px right of the first date.
QLabel* rangeMark(QWidget* area, const char* name);
// A title of the area that belongs to no single edit, as the edits' own titles look.
TkcLabel* areaTitle(QWidget* area, const QString& text, QRect at);
// The search area SA over the placeholder table of screens that save nothing through it.
void initSearchArea(TkcPanel* area, TkcAreaAttr& attr, TkcNavigator* navigator);

} // namespace TerminalFields
