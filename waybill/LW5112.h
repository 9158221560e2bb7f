#pragma once

// The print list's number search: a waybill number typed or scanned, then Enter, brings the
// list's row of that number to the top of its grid and makes it the current, selected row.
// Opened non-modally, on top, from the print list grid's pop-up item "송장번호찾기", a new instance
// each time.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QPointer>

class QPushButton;
class TkcEdit;
class TkcPanel;

class TfLW5112 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLW5112(QWidget* owner = nullptr);
    ~TfLW5112() override;

    // A new instance owned by the print list, with OwnForm set to it, shown non-modally and
    // staying on top; closing it frees it, and it goes with the print list.
    static TfLW5112* Open(QWidget* printList);

    // The print list it searches.
    QPointer<QWidget> OwnForm;

    TkcNavigator* CA; // hidden: its one command is help
    TkcPanel* SA;
    TkcEdit* kcEdit1;     // the number, up to 30 characters
    QPushButton* Exit_SA; // "닫기"

    void wf_addBarCode();

private:
    TkcAreaAttr m_saAttr;
};
