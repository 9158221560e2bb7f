#pragma once

// What other screens set on the waybill print list (TfLR5112) when they hand it a new batch:
// the search area's date, customer and batch, the choice between new and earlier issues, and
// its find. The print list implements it; a caller creates the list by class name through the
// screen host and reaches these members through this interface alone, so it never includes the
// print list's screen.

#include <QString>

class PrintListLink {
public:
    static constexpr const char* ClassName = "TfLR5112";

    virtual ~PrintListLink() = default;

    // FRMDAT_SA (receipt date "YYYYMMDD"), CUSCDE_SA, CUSNME_SA and ADMCHH_SA ("0" for none).
    virtual void SetFRMDAT_SA(const QString& date) = 0;
    virtual void SetCUSCDE_SA(const QString& code) = 0;
    virtual void SetCUSNME_SA(const QString& name) = 0;
    virtual void SetADMCHH_SA(const QString& batch) = 0;
    // RBS1 "신규발행" (batches not printed yet) or RBS2 "재발행". Checking RBS1 when it was not
    // checked runs the find as well.
    virtual void CheckRBS1() = 0;
    virtual void CheckRBS2() = 0;
    // Lists the customer's batches of the date and moves to ADMCHH_SA's batch.
    virtual void wf_Find_CA() = 0;
};
