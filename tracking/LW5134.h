#pragma once

// The waybills behind one row of the daily pickup statement, in a window of its own, with their
// save as a workbook.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"

#include <QPointer>

class QFrame;
class QProgressBar;
class QPushButton;
class TfLI5145;
class TkcPanel;
class TktGrid;

class TfLW5134 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLW5134(QWidget* owner = nullptr);
    ~TfLW5134() override;

    // The statement whose current row this detail belongs to.
    QPointer<TfLI5145> OwnForm;

    TkcNavigator* CA;
    QPushButton* Button1; // "엑셀저장"
    QFrame* Pln;
    QProgressBar* Gauge1;
    TkcPanel* MG;
    TktGrid* grd1;
    RemoteDataset SA_QRY;

    // The save dialog; "" when given up.
    QString wf_Open_Dialog();

    void wf_InitForm() override {}
    void wf_Find_CA() override { wf_Display(); }
    void wf_Display();
    // Asks for the file, then saves once the dialog has gone.
    void RbButton1Click();
    // Every row, every column (hidden ones too), no title row. False when it failed (told).
    bool wf_Save_Exl(const QString& fileName);

private:
    TkcAreaAttr m_mgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
