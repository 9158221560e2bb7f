#pragma once

// The Korean address search: narrowed by province and district, searched in the lot-based
// (J701) or road-name (J832) addresses. The caller reads ZIPCDE and ZIPADD of qry's current row
// once the dialog closes with OK.

#include "framework/lookups/LookupForm.h"
#include "platform/RemoteDataset.h"

class QComboBox;
class TDBListGrid;
class TRadioGroup;
class TkcEdit;
class TkcLabel;

class TfLI5700 : public TfLookupForm {
    Q_OBJECT

public:
    explicit TfLI5700(QWidget* owner = nullptr);
    ~TfLI5700() override;

    TkcLabel* kcLabel2;
    QComboBox* chk_doo; // province
    TkcLabel* kcLabel3;
    QComboBox* chk_goo;   // district
    TRadioGroup* cxRadio; // 0 "지번" (lot-based), 1 "도로명" (road-name)
    TkcLabel* kcLabel1;
    TkcEdit* DONGNM_SA;
    TDBListGrid* grd;
    RemoteDataset inc_qry;

    void wf_Find_CA() override;
    void cxRadioPropertiesChange();
    void chk_dooPropertiesChange();
};
