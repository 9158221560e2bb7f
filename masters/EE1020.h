#pragma once

// EMS 신고용 상품등록: each customer's item texts with the declared name and HS code (E105) in an
// entry grid, one row saved at a time, and the bulk upload of a workbook, stored whole or not at
// all.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfEE1020 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfEE1020(QWidget* owner = nullptr);
    ~TfEE1020() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;
    // The upload runs from its button only; F6 reaches the empty wf_Nick1_CA.
    void CAClick(QObject* Sender, TNickName Button) override;
    void wf_nick1_ca();
    void wf_Grd_Display(const QString& fileName);
    // The folder with a trailing separator; 16 is the desktop. "" when there is none.
    static QString GetSpecialFolder(int folder);

    void grdEndRowEdit(int DataRow, bool& Cancel);

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcEdit* PRDNME_SA;
    TkcPanel* DG;
    TktGrid* grd;

private:
    int Col(const QString& field) const;
    bool CustomerUser() const;

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
