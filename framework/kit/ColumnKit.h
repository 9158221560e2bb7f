#pragma once

// One-line declarations of grid columns: a column record built from its title, field and width
// and the options that differ from the record's defaults (LibAttr.h), for TkcGridColAttrs::add.
// For a setting the options do not carry, a screen sets it on the returned record.

#include "framework/LibAttr.h"
#include "framework/LibType.h"
#include "shell/rules/PopupQuery.h"
#include "widgets/DelphiColor.h"

#include <QString>

// The column fields screens set, in the order a screen gives them.
struct ColumnOptions {
    TAlign align = alLeft;
    bool visible = true;
    bool readOnly = false;
    TInputType input = itKeyInput; // InputType; itNone for a column the user never types into
    TFieldType type = ftGeneral;   // FieldType
    TTransactionType transaction = ttAll;
    TDataType dataType = dttCharacter;
    double length = 0.0;        // Length: the most the cell editor lets be typed, when 1 or more
    QString mask;               // MaskDefsPicture
    QString calculate;          // CalculateString of an itAutoCal column
    bool primarySort = false;   // IsPrimarySort
    bool keyAutoSearch = false; // IsKeyAutoSearch
    bool required = false;      // IsChkPilsoo
    bool masked = false;        // Masked: a password typed into the grid
    TColor backColor = clNone;
    // A code column's popup (with input itPopup).
    TPopupType popup = ptNone;
    PopupQuery query;
    QString joinTable;
    QString joinField;
    QString category; // JoinCritiriaValue: the common-code category of J104
};

TkcGridColAttr gridColumn(const QString& title, const QString& field, int width,
                          const ColumnOptions& options = {});
