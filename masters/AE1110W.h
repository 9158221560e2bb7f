#pragma once

// 사은품등록: one gift item at a time for the customer the gift master gave, each registered
// item appended to the master's list; the dialog stays open for the next one.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QPushButton;
class TfAE1111;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;

class TfAE1110W : public TSuperForm {
    Q_OBJECT

public:
    explicit TfAE1110W(QWidget* owner = nullptr);
    ~TfAE1110W() override;

    // The gift master that opened the dialog, and its customer.
    QPointer<TfAE1111> OwnForm;
    QString CUSCDE;

    // "등 록".
    void cxButton1Click();

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcEdit* TITLES_SA;
    TkcEdit* LOCITM_SA;
    TkcEdit* ENGITM_SA;
    TkcEdit* ITMURL_SA;
    TkcNumEdit* ITMAMT_SA;
    QComboBox* TONGFA_SA;
    QComboBox* USEGBN_SA;
    QPushButton* cxButton1; // "등 록"
    QPushButton* Exit_SA;   // "닫기"

private:
    // Empty fields for the next item, the focus on the title.
    void ReadyForNext();

    bool m_busy = false;
    TkcAreaAttr m_saAttr;
};
