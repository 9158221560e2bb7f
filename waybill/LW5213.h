#pragma once

// The print list's service change: the user types one of the customer's words for a service, or
// a service code, and registers it; the ticked waybills of the list that are not yet received
// at the terminal take that service. Opened non-modally, on top, by the print list's Nick3
// command, a new instance each time.

#include "framework/SuperForm.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

class TfLW5213 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLW5213(QWidget* owner = nullptr);
    ~TfLW5213() override;

    // A new instance owned by the print list, with OwnForm set to it, shown non-modally and
    // staying on top; closing it frees it, and it goes with the print list.
    static TfLW5213* Open(QWidget* printList);

    // The print list it works on.
    QPointer<QWidget> OwnForm;

    QLabel* Panel1;         // "서비스 값"
    QLineEdit* edit1;       // the typed service value
    QPushButton* cxButton3; // "등   록"

    void cxButton3Click();

private:
    // A refusal or notice: confirmation kind, one Yes button, captioned "확인", owned by the
    // print list.
    void Notice(const QString& text);
};
