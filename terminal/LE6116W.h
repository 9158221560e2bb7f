#pragma once

// The flight registration dialog: the flight name and departure given to every ticked scan of
// the outbound scan list that opened it, in M008 and in the list, all or none.

#include "terminal/OutboundDialog.h"

class QTimeEdit;
class TkcCalEdit;
class TkcEdit;

class TfLE6116W : public TOutboundDialog {
    Q_OBJECT

public:
    explicit TfLE6116W(QWidget* owner = nullptr);
    ~TfLE6116W() override;

    void wf_InitForm() override;
    // "등 록".
    void cxButton1Click();

    TkcEdit* AIRNME_SA;
    TkcCalEdit* CHLAIR_SA;
    QTimeEdit* ADDTME_SA;
    QPushButton* cxButton1;
};
