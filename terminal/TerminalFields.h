#pragma once

// What the weight list and the weight screen place alike: edits bound to no column, the
// read-only name beside a code, the country and service code edits, and the search area that
// holds them.

#include "framework/LibAttr.h"
#include "framework/kit/FieldKit.h"

#include <QRect>
#include <QString>

class TkcEdit;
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
// The search area SA over the placeholder table of screens that save nothing through it.
void initSearchArea(TkcPanel* area, TkcAreaAttr& attr, TkcNavigator* navigator);

} // namespace TerminalFields
