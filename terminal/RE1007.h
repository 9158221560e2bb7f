#pragma once

// The K-Packet rates (R104): a fee column per country of the code list R-102; other countries
// have no K-Packet rate.

#include "terminal/RateMasterForm.h"

class TfRE1007 : public TfRateMaster {
    Q_OBJECT

public:
    explicit TfRE1007(QWidget* owner = nullptr);

protected:
    void DeclareColumns(TkcGridColAttrs& cols) override;
};
