#pragma once

// The US state lookup: state codes of J104 'R-003' found by name. The caller reads the fields
// "주코드" and "주명" of qry's current row once the dialog closes with OK.

#include "framework/lookups/LookupForm.h"

class TDBListGrid;
class TkcEdit;
class TkcLabel;

class TfLI5702 : public TfLookupForm {
    Q_OBJECT

public:
    explicit TfLI5702(QWidget* owner = nullptr);
    ~TfLI5702() override;

    TkcLabel* kcLabel1;
    TkcEdit* HANNME_SA;
    TDBListGrid* grd;

    void wf_Find_CA() override;
};
