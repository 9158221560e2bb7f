#pragma once

// The print forms: form classes that exist only to print waybills, labels and the carriers'
// waybill forms. A caller creates one by class name through the screen registry, sets the fields
// below, runs its entry once, then closes and frees it (PrintDispatch.h does all of that). Two
// families: the Rave forms print one job per waybill, the FastReport forms feed a label layout
// record by record. Neither is ever shown, and closing one asks nothing.

#include "framework/SuperForm.h"
#include "waybill/PrintSelection.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class RemoteDataset;

class TPrintForm : public TSuperForm {
    Q_OBJECT

public:
    explicit TPrintForm(QWidget* owner = nullptr);
    ~TPrintForm() override;

    // The calling screen.
    QPointer<QWidget> OwnForm;
    // The printer's name.
    QString fprintnme;
    // The caller's dataset on the main connection; the form runs its query on it and leaves it
    // open on its last query. Stays the caller's.
    RemoteDataset* qry = nullptr;

    // What the entry tells its caller once it returns: the waybill numbers it printed, and
    // whether it failed after showing its own message, so that the caller marks only what
    // printed and never reports the failure a second time.
    QStringList PrintedNumbers;
    bool FailureShown = false;

    // The "$" list of waybill numbers.
    static QStringList wf_Rtn_StringList(const QString& text);
};

class TRavePrintForm : public TPrintForm {
    Q_OBJECT

public:
    using TPrintForm::TPrintForm;

    // Normally one waybill number; several joined by "$".
    QString fDUNCDEstr;
    int rPrintIndex = 0; // kept with the form; nothing sets or reads it

    // Prints every waybill of fDUNCDEstr on fprintnme and returns once every job is with the
    // spooler. Reports its own failures.
    virtual void wf_print_ca() = 0;
};

class TFastReportPrintForm : public TPrintForm {
    Q_OBJECT

public:
    using TPrintForm::TPrintForm;

    // The waybill numbers joined by "$", in print order.
    QString fduncdestr;
    // Which shipments the label query reads, and in which order.
    PrintSelection fwhere;
    QString fprintinx;       // kept with the form; nothing sets or reads it
    QStringList fduncdeList; // kept with the form; nothing sets or reads it

    // "-v" shows the prepared labels in the preview, any other option prints them.
    virtual bool wf_PrintOfReport(const QString& option) = 0;
};
