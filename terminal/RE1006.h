#pragma once

// The EMS surcharges (R106): a fee column per country of the code list R-106; the upload finds
// each country's column by its code in the sheet's first row.

#include "terminal/RateMasterForm.h"

class TfRE1006 : public TfRateMaster {
    Q_OBJECT

public:
    explicit TfRE1006(QWidget* owner = nullptr);

protected:
    void DeclareColumns(TkcGridColAttrs& cols) override;
};
