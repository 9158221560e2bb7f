#pragma once

// The layout type dialog of the matching master: the user names a new layout of the customer,
// which gets the next free number below 81 and is then shown by the screen.

#include "framework/SuperForm.h"

#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TfLE1118;

class TfLE1118X : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE1118X(QWidget* owner = nullptr);

    QString mCuscde;
    QPointer<TfLE1118> OwnForm;

    QLabel* Label1 = nullptr;
    QLineEdit* laynme_SA = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();
    void wf_Close_CA() override;

protected:
    void FormShow() override;
};
