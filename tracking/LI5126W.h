#pragma once

// The popup of the numbers looked up on a day, under the tracking screen's number field: the
// newest first. Double-click or Enter on a row closes it with OK and hands that number over.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QDate>
#include <QString>

class QPushButton;
class TkcCalEdit;
class TkcPanel;
class TktGrid;

class TfLI5126W : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLI5126W(QWidget* owner = nullptr);
    ~TfLI5126W() override;

    TkcPanel* SA;
    TkcCalEdit* ADDDAT_SA;
    QPushButton* BitBtn1;
    TktGrid* grd;

    // Lists the file of that day.
    void wf_display(const QDate& day);
    void BitBtn1Click();
    // The number of the current row, "" without rows.
    QString SelectedNumber() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeRow();

    TkcAreaAttr m_saAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_gridCols;
};
