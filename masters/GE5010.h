#pragma once

// 대리점사원마스터입력: the staff of the sales agencies (G101) in a record area with their list;
// the agency is chosen in the search area, a branch user's own agency is fixed.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "masters/AgencyStaff.h"

#include <QString>

class QEvent;
class QToolButton;
class TkcCalEdit;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfGE5010 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfGE5010(QWidget* owner = nullptr);

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    void wf_Display();
    int wf_find_SABUN1_row(const QString& asabun1) const;
    void wf_grid_rowcoloor_add(TktGrid* grid);
    void SABZIP_MRPopBtnclick();
    // True when the key is dropped: the resident number takes digits and Backspace only.
    bool SABJUU_MRKeyPress(QEvent* event);
    void SAEnter();
    void SAExit();
    void grdEnter();
    void MREnter();

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcPopEdit* GIISAA_SA;
    TkcEdit* GIINME_SA;
    TkcEdit* KORNME_SA;
    TkcPanel* MR;
    TkcEdit* SABUN1_MR;
    TkcEdit* KORNME_MR;
    TkcEdit* SABUNN_MR;
    TkcEdit* KORNM1_MR;
    TkcEdit* SABTEL_MR;
    TkcEdit* MODTEL_MR;
    TkcEdit* SABJUU_MR;
    TkcPopEdit* JIKGUP_MR;
    TkcEdit* JIKNME_MR;
    TkcEdit* SABZIP_MR;
    QToolButton* SABZIP_MRBtn;
    TkcEdit* SABADD_MR;
    TkcCalEdit* STRDAT_MR;
    TkcCalEdit* ENDDAT_MR;
    TkcEdit* ENTTME_MR;
    TkcPanel* DG;
    TktGrid* grd;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AgencyStaff::Session CurrentSession() const;
    AgencyStaff::Agency SearchAgency() const;
    void ShowRow(int row);
    QWidget* FocusOf(const QString& field) const;

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_mrAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    bool m_found = false; // a find ran since the search area was last left
};
