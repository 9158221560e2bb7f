#pragma once

// The bulk gift registration: one of the customer's gift masters, its details adjustable,
// registered in A112 for every shipment ticked in the print list's waybill grid. Opened
// non-modally from the list's pop-up item "사은품등록".

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class TkcNumEdit;
class TkcPanel;

class TfAE1120W : public TSuperForm {
    Q_OBJECT

public:
    explicit TfAE1120W(QWidget* owner = nullptr);
    ~TfAE1120W() override;

    // A new instance owned by the print list for its customer, shown without waiting.
    static TfAE1120W* Open(QWidget* printList, const QString& customer);

    // The print list it registers for, and its customer.
    QPointer<QWidget> OwnForm;
    QString gCUSCDE;

    TkcNavigator* CA;
    TkcPanel* SA;
    QComboBox* TITLES_SA; // the customer's titles in use; free text allowed
    QLineEdit* LOCITM_SA;
    QLineEdit* ENGITM_SA;
    QLineEdit* ITMURL_SA;
    QComboBox* TONGFA_SA;
    TkcNumEdit* ITMAMT_SA;
    QPushButton* cxButton1; // "등 록"
    QPushButton* Exit_SA;   // "닫기"

    // Loads the chosen title's master; an unknown title clears the details.
    void TITLES_SAPropertiesEditValueChanged();
    void cxButton1Click();

protected:
    void FormShow() override;

private:
    bool m_busy = false;
    TkcAreaAttr m_saAttr;
};
