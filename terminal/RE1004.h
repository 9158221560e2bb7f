#pragma once

// The EMS premium rates (R103): the zones 1 to 4, 4.1 and 5; the upload reads fees written
// with thousands separators.

#include "terminal/RateMasterForm.h"

class TfRE1004 : public TfRateMaster {
    Q_OBJECT

public:
    explicit TfRE1004(QWidget* owner = nullptr);

protected:
    void DeclareColumns(TkcGridColAttrs& cols) override;
};
