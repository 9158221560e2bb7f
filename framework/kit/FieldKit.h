#pragma once

// One-line declarations of the bound edits a screen places on a work area: the edit is made on
// its area, named and placed, and initialised from an attribute record built from the options.
// Whatever the options leave out keeps the record's own default (LibAttr.h), so a declaration
// says only what differs. For a setting the options do not carry, a screen fills the record and
// calls Init itself.

#include "framework/LibType.h"
#include "shell/rules/PopupQuery.h"

#include <QRect>
#include <QString>

#include <optional>

class QWidget;
class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPopEdit;

// The record fields the four edits share, in the order a screen gives them.
struct FieldOptions {
    QString name;                // objectName; custom popups find display controls by it
    QRect at;                    // geometry; a null rectangle leaves the edit unplaced
    TFieldType type = ftGeneral; // FieldType: ftPrimaryKey, ftMasterForeignKey, ...
    TTransactionType transaction = ttAll;
    bool required = false;             // IsChkPilsoo
    std::optional<bool> validate;      // IsChkValidation
    std::optional<double> length;      // Length
    std::optional<TDataType> dataType; // DataType
    bool handleKey = false;            // IsHandleKey
    bool modeChange = true;            // IsModeChange
    bool visible = true;
    QWidget* label = nullptr; // LabelControl: takes the title and moves beside the edit
    // Without a label of the screen's own, a TkcLabel is made for a non-empty title, named "lbl"
    // and the edit's objectName. Off for a box whose title another label already shows.
    bool titleLabel = true;
};

// Words the label of an edit made here as the form does where that differs from the field's
// title ("상 호" for the name titled "거래처명"); the title still names the field in messages.
void setFieldCaption(QWidget* edit, const QString& caption);

// What a pop edit looks codes up in and where their names go.
struct PopupLink {
    PopupQuery query; // the popup statement in the popup query format
    QString joinTable;
    QString joinField;
    QString category;            // JoinCritiriaValue: the common-code category of J104
    QWidget* nameEdit = nullptr; // ChkReturnControl: the edit that shows the code's name
    TPopupType type = ptDefault;
    QString displayControls; // DisplayControlList: further controls a custom popup fills
};

// area is the widget the edit sits on: the work area, or a scroll box's body. Init's own checks
// still run; a record they refuse is told to the developer as Init tells it. A pop edit's name
// box shows no title of its own: the code's title names both.
TkcEdit* textEdit(QWidget* area, const QString& field, const QString& title,
                  const FieldOptions& options = {});
TkcNumEdit* numEdit(QWidget* area, const QString& field, const QString& title,
                    const FieldOptions& options = {});
TkcCalEdit* calEdit(QWidget* area, const QString& field, const QString& title,
                    const FieldOptions& options = {});
TkcPopEdit* popEdit(QWidget* area, const QString& field, const QString& title,
                    const PopupLink& popup, const FieldOptions& options = {});

// The customer code of an area with the customer's name beside it, as the search areas declare
// them: the code pops up the customers (by default those the user may see), joins L003 on its
// name column CUSNME and shows the chosen customer's name in the name edit. The name edit is
// made first, so that the code edit can return the name into it.
struct CustomerFieldsSpec {
    FieldOptions code;                        // objectName "CUSCDE_SA" unless given
    FieldOptions name;                        // objectName "CUSNME_SA" unless given
    QString title = QStringLiteral("거래처"); // the code's title
    std::optional<PopupQuery> query;          // the popup statement, when not the user's customers
};
struct CustomerFields {
    TkcPopEdit* code = nullptr;
    TkcEdit* name = nullptr;
};
CustomerFields customerFields(QWidget* area, const CustomerFieldsSpec& spec);
