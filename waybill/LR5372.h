#pragma once

// TfLR5372: Korea Post's EMS address label on A4 in five copies per waybill, each titled for
// whom it is: the sender's working copy, two customs copies, the post office's and the
// sender's. Copies 1 and 5 print through layout A, which adds the filling-in instructions and
// the liability notes below the label; copies 2 to 4 through layout B, the label alone.

#include "waybill/EmsWaybill.h"
#include "waybill/RaveWaybillForm.h"

#include <QList>

class TfLR5372 : public TRaveWaybillForm {
    Q_OBJECT

public:
    struct TRec : EmsRec {
        QString OWNEML_1;
    };

    struct Copy {
        const char* number; // STIGBN
        bool layoutA;
        const char* title; // STITLE, UTF-8
    };
    // The copies in printing order.
    static const QList<Copy>& Copies();

    explicit TfLR5372(QWidget* owner = nullptr);

    QList<TRec> PrintList;
    int wf_PrintCount() const override { return static_cast<int>(PrintList.size()); }

    // The parameters of a copy of one record; layout A formats the sender's telephone.
    static ReportParameters Parameters(const TRec& rec, const Copy& copy);
    static FormLayout LayoutA();
    static FormLayout LayoutB();

protected:
    void wf_ClearList() override { PrintList.clear(); }
    void wf_AddRecord(const RavePrintRow& row) override;
    QString wf_NumberOf(int index) const override { return PrintList.at(index).DUNCDE_1; }
    int wf_CopiesPerRecord() const override { return static_cast<int>(Copies().size()); }
    Job wf_JobOf(int index, int copy) const override;
};
