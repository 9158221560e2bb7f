#pragma once

// 국가별 서비스 별칭적용: the words each customer uses for a service per destination country
// (R003), one row saved at a time. The key of a stored row is never changed: another key is a new
// row. A customer user works on its own customer only.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfRE0003 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfRE0003(QWidget* owner = nullptr);
    ~TfRE0003() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    void grdEnter();
    void grdEndRowEdit(int DataRow, bool& Cancel);
    void grdRowCountChanged(int OldCount, int NewCount);

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcPanel* DG;
    TktGrid* grd;

private:
    int Col(const char* field) const;
    // The key columns are typed only on a row not stored yet; a customer user's row always
    // carries its own customer.
    void wf_KeyColumns();

    bool m_customerUser;
    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
