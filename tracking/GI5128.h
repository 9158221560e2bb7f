#pragma once

// The older form of the C/S progress inquiry: the same search and pages over V224, filtered by
// the waybill's assignment staff, with fewer columns and the lines read-only.

#include "tracking/LI5128.h"

class TfGI5128 : public TfLI5128 {
    Q_OBJECT

public:
    explicit TfGI5128(QWidget* owner = nullptr) : TfLI5128(owner, true) {}
};
