#pragma once

// Deposit input: money received from prepaid customers, one K110 row per deposit.

#include "terminal/PrepaidEntryForm.h"

class TfKE1101 : public TfPrepaidEntry {
    Q_OBJECT

public:
    explicit TfKE1101(QWidget* owner = nullptr);
};
