#pragma once

// What the outbound scan list's two dialogs share: the list that opened them and its column
// indexes, a search area holding the fields over a hidden navigator, the "닫기" button, and
// messages captioned with the dialog's caption. Both close without asking and are freed once
// closed.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "terminal/OutboundListColumns.h"

#include <QPointer>

class QGroupBox;
class QPushButton;
class TfLE5224;
class TkcPanel;

class TOutboundDialog : public TSuperForm, public OutboundListColumns {
    Q_OBJECT

public:
    // The dialog of that screen code, title and size, its fields in a group box of that title
    // at boxAt, and "닫기" at exitAt.
    TOutboundDialog(QWidget* owner, const QString& code, const QString& title, QSize size,
                    const QString& boxTitle, QRect boxAt, QRect exitAt);
    ~TOutboundDialog() override;

    QPointer<TfLE5224> OwnForm;

    TkcNavigator* CA;
    TkcPanel* SA;
    QPushButton* Exit_SA;

protected:
    // The search area declared, once its fields are placed.
    void DeclareArea();

private:
    QGroupBox* m_box;
    TkcAreaAttr m_saAttr;
};
