#pragma once

// The outbound scan dialog: each number scanned and Enter becomes one M008 row and one new row
// at the end of the outbound scan list that opened it.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "terminal/OutboundListColumns.h"

#include <QPointer>

class QPushButton;
class TfLE5224;
class TkcEdit;
class TkcPanel;

class TfLE6115W : public TSuperForm, public OutboundListColumns {
    Q_OBJECT

public:
    explicit TfLE6115W(QWidget* owner = nullptr);
    ~TfLE6115W() override;

    // Registers the scan of the number in the box (Enter in the box).
    void wf_RegisterScan();
    void cxButton1Click();

    QPointer<TfLE5224> OwnForm;

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcEdit* DUNCDE_SA;
    QPushButton* cxButton1;
    QPushButton* Exit_SA;

private:
    void Info(const QString& text);
    // The number stays in the box, selected, so that the next scan replaces it.
    void ReadyForNext();

    TkcAreaAttr m_saAttr;
};
