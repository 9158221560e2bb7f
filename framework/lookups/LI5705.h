#pragma once

// The country lookup: countries of R001 that R001_BA serves, with their EMS and EMS premium
// zones. The caller reads GUKGAA_MR (code) and GUKNME_MR (name) once the dialog closes with OK.

#include "framework/LibAttr.h"
#include "framework/lookups/LookupForm.h"

class TRadioGroup;
class TkcEdit;
class TkcLabel;
class TktGrid;

// What the list shows for one service of a country: its "X" (either case) when the service
// does not go there, else its R019 zone, else the country code (priced by its own column).
QString ShownServiceZone(const QString& served, const QString& zone, const QString& country);

class TfLI5705 : public TfLookupForm {
    Q_OBJECT

public:
    explicit TfLI5705(QWidget* owner = nullptr);
    ~TfLI5705() override;

    TRadioGroup* cxRadio; // 0 "국가코드", 1 "국가명"
    TkcLabel* kcLabel1;
    TkcEdit* GUKNME_SA;
    TkcEdit* GUKGAA_MR; // hidden: the chosen code
    TkcEdit* GUKNME_MR; // hidden: the chosen name
    TkcPanel* DG;
    TktGrid* grd;

    void wf_Find_CA() override;

protected:
    void LoadRows() override;
    void TakeRow() override;
    void FormShow() override;

private:
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
