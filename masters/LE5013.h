#pragma once

// 송장번호 관리마스터 등록: the waybill number blocks (J110) typed in an entry grid, with the
// numbers left in the active blocks of four carriers under it.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

class QLabel;
class QLineEdit;
class TkcPanel;
class TktGrid;

class TfLE5013 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5013(QWidget* owner = nullptr);

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    void wf_Display();
    void grdEndRowEdit(int DataRow, bool& Cancel);

    TkcNavigator* CA;
    TkcPanel* DG;
    TktGrid* grd;
    QWidget* BoxPanel;
    QLabel* Label1; // CJ 잔여갯수
    QLabel* Label2; // 대한통운잔여
    QLabel* Label3; // 우체국일반잔여
    QLabel* Label4; // 우체국반품잔여
    QLineEdit* CJEDIT;
    QLineEdit* DTEDIT;
    QLineEdit* POEDIT;
    QLineEdit* PIEDIT;

private:
    int Col(const char* field) const;

    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
