#pragma once

// The delivery-completion dialog of the tracking screen: records the final delivery of the
// waybill in the screen's number field, with the scan date and time and the status text.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QPointer>

class QDateEdit;
class QGroupBox;
class QPushButton;
class QTimeEdit;
class TfLI5126;
class TkcEdit;
class TkcPanel;

class TfLI5129W : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLI5129W(QWidget* owner = nullptr);
    ~TfLI5129W() override;

    // The tracking screen that opened the dialog; its number field names the waybill.
    QPointer<TfLI5126> OwnForm;

    QGroupBox* cxGroupBox1;
    TkcPanel* SA;
    TkcNavigator* CA;
    QDateEdit* cxDateEdit1;
    QTimeEdit* cxTimeEdit1;
    TkcEdit* JNGCDE_SA;
    QPushButton* cxButton1;

    // "등 록": records the delivery.
    void cxButton1Click();

protected:
    void FormShow() override;

private:
    QString Waybill() const;

    TkcAreaAttr m_saAttr;
};
