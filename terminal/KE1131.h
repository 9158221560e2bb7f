#pragma once

// Sales input: other charges booked against prepaid customers, one K113 row per charge.

#include "terminal/PrepaidEntryForm.h"

class TfKE1131 : public TfPrepaidEntry {
    Q_OBJECT

public:
    explicit TfKE1131(QWidget* owner = nullptr);
};
