#pragma once

// TfLR5370: the EMS waybill with its CN23 declaration and two receipt stubs on one long label,
// 11 x 5 inches across.

#include "waybill/EmsWaybill.h"

class TfLR5370 : public TEmsWaybillForm {
    Q_OBJECT

public:
    explicit TfLR5370(QWidget* owner = nullptr);

    // The parameters of one record, as the layout reads them.
    static ReportParameters Parameters(const TRec& rec);
    // Built afresh for every job, with the fixed texts as they are set now.
    static FormLayout Layout();

protected:
    Job wf_JobOf(int index, int copy) const override;
};
