#pragma once

// Attribute records: a screen fills one per work area, edit, grid and grid column and hands it to
// the element's init. Plain records with public fields; the defaults below are what construction
// gives and what Clear brings back. References to areas, controls and the navigator are never
// owned by a record.

#include "framework/LibType.h"
#include "shell/rules/PopupQuery.h"
#include "widgets/DelphiColor.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QObject;
class QWidget;
class TkcNavigator;

// One work area. Areas keep a reference to their record, so each area needs its own.
struct TkcAreaAttr {
    void Clear() { *this = TkcAreaAttr(); }

    TAreaMode AreaMode = amSA;
    TAreaType AreaType = atWorkROnly;
    QString AreaTitle;
    int AreaModeIndex = 0;
    TkcNavigator* Navigator = nullptr;
    QObject* MasterArea = nullptr; // the master work area of a detail area
    QString TableName;
};

// One text edit.
struct TkcEditAttr {
    void Clear(); // keeps Index

    int Index = 0; // the screen's own number; the framework neither copies nor reads it
    QString FieldName;
    QString Title;
    TFieldType FieldType = ftGeneral;
    TTransactionType TransactionType = ttAll;
    bool IsHandleKey = false;
    bool Visible = true;
    TDataType DataType = dttCharacter;
    int Length = 0;
    bool IsChkPilsoo = false;
    bool IsChkValidation = false;
    QObject* ParentArea = nullptr;
    QWidget* LabelControl = nullptr;
    bool IsValueClearCheck = true;
    bool IsModeChange = true;
};

// The fields of the numeric and the date edit, whose records differ only in three defaults.
struct TkcValueEditAttr {
    QString FieldName;
    QString Title;
    TTransactionType TransactionType = ttAll;
    TFieldType FieldType = ftGeneral;
    bool IsHandleKey = false;
    bool IsModeChange = true;
    bool Visible = true;
    TDataType DataType;
    double Length;
    bool IsChkPilsoo = false;
    bool IsChkValidation;
    QObject* ParentArea = nullptr;
    QWidget* LabelControl = nullptr;

protected:
    TkcValueEditAttr(TDataType dataType, double length, bool isChkValidation)
        : DataType(dataType), Length(length), IsChkValidation(isChkValidation) {}
};

// One numeric edit.
struct TkcNumEditAttr : TkcValueEditAttr {
    TkcNumEditAttr() : TkcValueEditAttr(dttNumeric, 0.0, false) {}
    void Clear() { *this = TkcNumEditAttr(); }
};

// One date edit: the numeric edit's fields with date defaults.
struct TkcCalEditAttr : TkcValueEditAttr {
    TkcCalEditAttr() : TkcValueEditAttr(dttDate, 8.0, true) {}
    void Clear() { *this = TkcCalEditAttr(); }
};

// One code edit with a popup. Clear keeps FieldName and the join fields, so a screen reusing
// one record for several pop edits carries them over unless it sets them again.
struct TkcPopEditAttr {
    void Clear();

    QString FieldName;
    QString Title;
    TTransactionType TransactionType = ttAll;
    TFieldType FieldType = ftGeneral;
    bool IsHandleKey = false;
    bool IsModeChange = true;
    bool Visible = true;
    TDataType DataType = dttCharacter;
    double Length = 0.0;
    TPopupType PopupType = ptDefault;
    PopupQuery Query; // the popup statement with its parameters, in the popup query format
    QString JoinTable;
    QString JoinField;
    QString JoinCritiriaValue; // common-code category (JOBCDE of J104)
    bool IsChkPilsoo = false;
    bool IsChkValidation = true;
    QWidget* ChkReturnControl = nullptr; // the edit that receives the code's name
    QObject* ParentArea = nullptr;
    QWidget* LabelControl = nullptr;
    QString DisplayControlList; // comma-separated names of further controls showing the code's data
};

// One grid.
struct TkcGridAttr {
    void Clear() { *this = TkcGridAttr(); }

    QObject* ParentArea = nullptr;
    TGridType GridType = gtEntry;
    TEntryType EntryType = etInARec;
    TColor FocusBackColor = clYellow;
    TColor FocusForeColor = clBlack;
    QObject* LinkWorkR = nullptr; // the work area that edits the current row
};

// One grid column.
struct TkcGridColAttr {
    void Clear() { *this = TkcGridColAttr(); }

    int ColIndex = 0; // 1-based, given by TkcGridColAttrs::add
    QString Title;
    int Width = 80;
    TAlign Align = alLeft;
    bool Visible = true;
    bool ReadOnly = false;
    TColor ForeColor = clNone; // clNone: the grid's own
    TColor BackColor = clNone;
    TInputType InputType = itKeyInput;
    QString CalculateString;
    bool IsKeyAutoSearch = false;
    TPopupType PopupType = ptNone;
    QString FieldName;
    TTransactionType TransactionType = ttAll;
    TFieldType FieldType = ftGeneral;
    bool IsPrimarySort = false;
    TDataType DataType = dttCharacter;
    double Length = 0.0;
    PopupQuery Query; // the popup statement with its parameters
    QString JoinTable;
    QString JoinField;
    QString JoinCritiriaValue;
    bool IsChkPilsoo = false;
    bool IsChkValidation = false;
    QString MaskDefsPicture;
    QVariant aValue{QString()}; // an empty text, not an unassigned variant
    // A secret typed into the grid (a password): the editor echoes it masked, the cell shows no
    // text, no statement of the framework reads or writes it and no loaded value reaches it. The
    // screen reads what was typed from the row and stores it in its own form.
    bool Masked = false;
};

// The ordered columns of one grid, in the order they were added; owns its column objects.
class TkcGridColAttrs {
public:
    TkcGridColAttrs() = default;
    // A grid keeps its own copy of the list the screen built.
    TkcGridColAttrs(const TkcGridColAttrs& other);
    TkcGridColAttrs& operator=(const TkcGridColAttrs& other);
    TkcGridColAttrs(TkcGridColAttrs&&) noexcept = default;
    TkcGridColAttrs& operator=(TkcGridColAttrs&&) noexcept = default;
    ~TkcGridColAttrs() = default;

    // Appends a copy of aRec and returns its 0-based position. The copy gets ColIndex = position
    // + 1, the first column 5 pixels more width, and a mask only for date, numeric and blob
    // columns.
    int add(const TkcGridColAttr& aRec);

    int count() const { return static_cast<int>(m_columns.size()); }
    TkcGridColAttr* itemAt(int index) const; // nullptr outside the list
    QStringList DataSet() const;             // the columns' field names, in order

    // Exact, case-sensitive; the first match wins.
    TkcGridColAttr* findByFieldName(const QString& strFieldName) const;
    // Despite its name it searches by field name: the 0-based position, or -1.
    int FindByColIndexNumber(const QString& strFieldName) const;
    TkcGridColAttr* findByColIndex(int ColIndex) const;

    void sort() {} // the order is always the order of adding

    TkcGridColAttr* SelectedRec = nullptr; // carried only; nothing sets or reads it

private:
    std::vector<std::unique_ptr<TkcGridColAttr>> m_columns;
};

// The key-control list of a work area or grid; the objects are not owned.
struct TkcObjectList {
    std::vector<QObject*> ObjectList;
};
