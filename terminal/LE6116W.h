#pragma once

// The flight registration dialog: the flight name and departure given to every ticked scan of
// the outbound scan list that opened it, in M008 and in the list, all or none.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "terminal/OutboundListColumns.h"

#include <QPointer>

class QPushButton;
class QTimeEdit;
class TfLE5224;
class TkcCalEdit;
class TkcEdit;
class TkcPanel;

class TfLE6116W : public TSuperForm, public OutboundListColumns {
    Q_OBJECT

public:
    explicit TfLE6116W(QWidget* owner = nullptr);
    ~TfLE6116W() override;

    void wf_InitForm() override;
    // "등 록".
    void cxButton1Click();

    QPointer<TfLE5224> OwnForm;

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcEdit* AIRNME_SA;
    TkcCalEdit* CHLAIR_SA;
    QTimeEdit* ADDTME_SA;
    QPushButton* cxButton1;
    QPushButton* Exit_SA;

private:
    void Info(const QString& text);

    TkcAreaAttr m_saAttr;
};
