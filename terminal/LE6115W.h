#pragma once

// The outbound scan dialog: each number scanned and Enter becomes one M008 row and one new row
// at the end of the outbound scan list that opened it.

#include "terminal/OutboundDialog.h"

class TkcEdit;

class TfLE6115W : public TOutboundDialog {
    Q_OBJECT

public:
    explicit TfLE6115W(QWidget* owner = nullptr);
    ~TfLE6115W() override;

    // Registers the scan of the number in the box (Enter in the box).
    void wf_RegisterScan();
    void cxButton1Click();

    TkcEdit* DUNCDE_SA;
    QPushButton* cxButton1;

private:
    // The number stays in the box, selected, so that the next scan replaces it.
    void ReadyForNext();
};
