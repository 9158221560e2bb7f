#pragma once

// Prints a ready-made KSE label picture on a label printer: the picture file named by fduncdestr
// on a 103 x 203 mm paper. Opened from the menu, the form asks for the file and prints it on the
// printer chosen in PRNNME_SA.

#include "waybill/LabelPrintForm.h"

#include <QImage>
#include <QString>

class TfLR5279 : public TLabelPrintForm {
    Q_OBJECT

public:
    explicit TfLR5279(QWidget* owner = nullptr);

    QComboBox* PRNNME_SA;

    // Reads the picture; raises when the file is missing or no picture.
    void wf_MakeLabelList() override;
    int LabelCount() const override { return m_picture.isNull() ? 0 : 1; }
    QString frxUserDataSet1GetValue(const QString&) const override { return {}; }
    ReportLayout wf_Layout() const override;

    // The menu's print: the file asked for, printed on PRNNME_SA's printer; a file that cannot
    // be printed shows the form's message and prints nothing.
    void wf_Print_CA() override;
    void wf_InitForm() override;

    static QString ErrorText();

protected:
    bool wf_print_find() override;

private:
    QImage m_picture;
};
