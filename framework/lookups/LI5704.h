#pragma once

// The US ZIP lookup: ZIP codes of J771 found by city and state. The caller reads the field
// "우편번호" of qry's current row once the dialog closes with OK.

#include "framework/lookups/LookupForm.h"
#include "platform/RemoteDataset.h"

class QComboBox;
class TDBListGrid;
class TkcEdit;
class TkcLabel;

class TfLI5704 : public TfLookupForm {
    Q_OBJECT

public:
    explicit TfLI5704(QWidget* owner = nullptr);
    ~TfLI5704() override;

    TkcLabel* kcLabel2;
    QComboBox* chk_doo; // state names, "전체" first
    TkcLabel* kcLabel1;
    TkcEdit* CITYNM_SA;
    TDBListGrid* grd;
    RemoteDataset INC_QRY;

    void wf_Find_CA() override;

protected:
    void FormShow() override;
};
