#pragma once

// The one way a screen prints through a print form: the class and the printer from the user's
// printer settings by print mode, the class name checked against the names the caller handles,
// then per form instance: created by name with the caller as owner, given the numbers, printer,
// selection and dataset, run once, closed and freed. An exception on the way is a failed print
// that the caller reports in its own words; a name the caller does not handle prints nothing,
// shows nothing and never reaches the registry.

#include "waybill/PrintFormSettings.h"
#include "waybill/PrintSelection.h"

#include <QString>
#include <QStringList>

class QWidget;
class RemoteDataset;

struct PrintRequest {
    QWidget* caller = nullptr;
    // The waybills' service, which picks the label entry outside the order-sheet mode.
    QString service;
    // The class names the caller handles in the order-sheet mode and, for the service, in the
    // label mode. Compared upper-cased; the form is created under the spelling given here.
    QStringList orderSheetForms;
    QStringList labelForms;
    // The waybill numbers in print order. A Rave form gets one instance per number, a FastReport
    // form one instance for all of them ("$"-joined).
    QStringList numbers;
    PrintSelection where; // for the FastReport forms
    RemoteDataset* qry = nullptr;
    QString option = QStringLiteral("-p"); // for the FastReport forms; "-v" previews
};

struct PrintOutcome {
    // The class created and its printer; the class is empty when the caller handles none.
    QString className;
    QString printer;
    QStringList printed;       // the numbers the forms say they printed
    bool failed = false;       // an instance raised, or a form reported its own failure
    bool failureShown = false; // a form showed its failure already: the caller stays quiet
    QString error;             // what the raising instance said
    bool handled() const { return !className.isEmpty(); }
};

// The order-sheet form, and the label forms of a service, that the printing screens handle.
QStringList StandardOrderSheetForms();
QStringList StandardLabelForms(const QString& service);
// The EMS label forms alone, for "04" and "05" ("05" prints through the "04" entry); none for
// any other service. The screens that print one waybill at a time take only these.
QStringList EmsLabelForms(const QString& service);

// With the settings as stored now.
PrintOutcome PrintThroughForm(const PrintRequest& request);
PrintOutcome PrintThroughForm(const PrintFormSettings& settings, const PrintRequest& request);
