#pragma once

// 영업대리점 등록: the sales agencies (L101 rows of department "701") in a record area with their
// list, and at the record's right the agency's one login.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class TkcCalEdit;
class TkcEdit;
class TkcPanel;
class TktGrid;

class TfLE5011 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5011(QWidget* owner = nullptr);

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    void wf_Display();
    void wf_opton_setting(const QString& asabunn);
    int wf_find_SABUN1_row(const QString& asabun1) const;
    void btn3Click();
    void SABZIP_MRPopBtnclick();
    void grdRowChanged();
    void SAEnter();
    void SAExit();
    void grdEnter();
    void MREnter();

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcEdit* USERNM_SA;
    TkcPanel* MR;
    TkcEdit* KORNME_MR;
    TkcEdit* SABTEL_MR;
    TkcEdit* MODTEL_MR;
    TkcEdit* SABZIP_MR;
    QToolButton* SABZIP_MRBtn;
    TkcEdit* SABADD_MR;
    TkcCalEdit* STRDAT_MR;
    TkcCalEdit* ENDDAT_MR;
    TkcEdit* SINGUU_MR;
    TkcEdit* SABUNN_MR;
    TkcEdit* DPTCDE_MR;
    TkcEdit* ENTCDE_MR;
    TkcEdit* ENTNME_MR;
    TkcEdit* ENTTME_MR;
    QWidget* MG; // the login panel
    TkcEdit* IDENME_MG;
    TkcEdit* PASSWD_MG;
    QPushButton* btn3;
    TkcPanel* DG;
    TktGrid* grd;

private:
    QString CurrentAgency() const;
    void ShowRow(int row);
    QWidget* FocusOf(const QString& field) const;

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_mrAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    bool m_found = false; // a find ran since the search area was last left
};
