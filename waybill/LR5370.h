#pragma once

// TfLR5370: the EMS waybill with its CN23 declaration and two receipt stubs on one long label,
// 11 x 5 inches across.

#include "waybill/EmsWaybill.h"
#include "waybill/RaveWaybillForm.h"

#include <QList>

class TfLR5370 : public TRaveWaybillForm {
    Q_OBJECT

public:
    using TRec = EmsRec;

    explicit TfLR5370(QWidget* owner = nullptr);

    QList<TRec> PrintList;
    int wf_PrintCount() const override { return static_cast<int>(PrintList.size()); }

    // The parameters of one record, as the layout reads them.
    static ReportParameters Parameters(const TRec& rec);
    // Built afresh for every job, with the fixed texts as they are set now.
    static FormLayout Layout();

protected:
    void wf_ClearList() override { PrintList.clear(); }
    void wf_AddRecord(const RavePrintRow& row) override;
    QString wf_NumberOf(int index) const override { return PrintList.at(index).DUNCDE_1; }
    Job wf_JobOf(int index, int copy) const override;
};
