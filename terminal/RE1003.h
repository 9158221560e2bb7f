#pragma once

// The EMS rates (R102): a fee column per country of the code list R-102, then the zones 1 to 4.

#include "terminal/RateMasterForm.h"

class TfRE1003 : public TfRateMaster {
    Q_OBJECT

public:
    explicit TfRE1003(QWidget* owner = nullptr);

protected:
    void DeclareColumns(TkcGridColAttrs& cols) override;
};
