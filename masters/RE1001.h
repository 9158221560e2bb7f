#pragma once

// 국가코드마스터: the countries (R001) in an entry grid, one row saved at a time; a country that
// shipments or service aliases name is neither deleted nor given another code.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfRE1001 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfRE1001(QWidget* owner = nullptr);
    ~TfRE1001() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    void grdEndRowEdit(int DataRow, bool& Cancel);
    void GUKGAA_SAPopBtnclick();

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    TkcPanel* DG;
    TktGrid* grd;

private:
    int Col(const QString& field) const;

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
