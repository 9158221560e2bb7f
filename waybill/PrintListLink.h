#pragma once

// What other screens set on the waybill print list (TfLR5112) when they hand it a new batch:
// the search area's date, customer and batch, the choice between new and earlier issues, and
// its find; and what its service-change and find-number dialogs (TfLW5213, TfLW5112) read and
// change of it: the customer, the caption and the waybill grid. The print list implements it; a
// caller creates the list by class name through the screen host and reaches these members
// through this interface alone, so it never includes the print list's screen.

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

    // The customer code in CUSCDE_SA and the list's caption.
    virtual QString CUSCDE_SA() const = 0;
    virtual QString Caption() const = 0;

    // The waybill grid grd1: its data rows, from 1, and their cells by field name (CHKBOX "Y"
    // or "N", DUNCDE, INNENDDSC "미등록" or "등록", SERGBN, SERNME). A row or field the grid does
    // not have reads "" and takes nothing.
    virtual int WaybillRowCount() const = 0;
    virtual QString WaybillCell(const QString& field, int row) const = 0;
    virtual void SetWaybillCell(const QString& field, int row, const QString& value) = 0;
    // Draws the grid again after its cells were changed.
    virtual void RepaintWaybills() = 0;
    // Scrolls the row to the top of the grid (TktGrid::SetTopRowEx).
    virtual void WaybillRowToTop(int row) = 0;
    // Makes the row the grid's current row and marks it selected.
    virtual void SelectWaybillRow(int row) = 0;
    // Gives the grid the keyboard focus, its window becoming the active one.
    virtual void FocusWaybills() = 0;
};
