#pragma once

// TfLR5371: the EMS waybill with its CN23 declaration on A4, with the commercial invoice in two
// copies below it and a cut-off strip at the foot.

#include "waybill/EmsWaybill.h"
#include "waybill/RaveWaybillForm.h"

#include <QList>

class TfLR5371 : public TRaveWaybillForm {
    Q_OBJECT

public:
    using TRec = EmsRec;

    explicit TfLR5371(QWidget* owner = nullptr);

    QList<TRec> PrintList;
    int wf_PrintCount() const override { return static_cast<int>(PrintList.size()); }

    static ReportParameters Parameters(const TRec& rec);
    static FormLayout Layout();

protected:
    void wf_ClearList() override { PrintList.clear(); }
    void wf_AddRecord(const RavePrintRow& row) override;
    QString wf_NumberOf(int index) const override { return PrintList.at(index).DUNCDE_1; }
    Job wf_JobOf(int index, int copy) const override;
};
