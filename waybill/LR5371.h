#pragma once

// TfLR5371: the EMS waybill with its CN23 declaration on A4, with the commercial invoice in two
// copies below it and a cut-off strip at the foot.

#include "waybill/EmsWaybill.h"

class TfLR5371 : public TEmsWaybillForm {
    Q_OBJECT

public:
    explicit TfLR5371(QWidget* owner = nullptr);

    // The parameters of one record, as the layout reads them.
    static ReportParameters Parameters(const TRec& rec);
    // Built afresh for every job, with the fixed texts as they are set now.
    static FormLayout Layout();

protected:
    Job wf_JobOf(int index, int copy) const override;
};
