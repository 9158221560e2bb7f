#pragma once

// What the Korea Post forms (EMS waybill, EMS multi-copy, K-Packet) share: the list of records
// read in statements of at most 50 waybill numbers, one print job per record and copy on the
// printer the caller names, and the way a failure reaches the caller. Each form states only its
// record, its parameters and its layouts.

#include "platform/Decimal.h"
#include "platform/RemoteDataset.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportValues.h"
#include "waybill/PrintForm.h"

#include <QString>
#include <QStringList>

// One row of the print query, read by column name.
class RavePrintRow {
public:
    explicit RavePrintRow(const RemoteDataset& ds) : m_ds(ds) {}

    QString text(const char* column) const;
    Decimal number(const char* column) const; // 0 for NULL or a text that is no number
    // The number in a "#,##0"-style format, "," and "." whatever the locale.
    QString formatted(const char* column, const char* format) const;

    // OWNTE1 to OWNTE4 joined by "-".
    QString receiverTelephone() const;
    // The chargeable weight (the actual weight when above the volume weight, else the volume
    // weight) in grams, "#,##0".
    QString chargeableGrams() const;
    // The base rate of that weight, "#,##0".
    QString chargeableFee() const;

private:
    const RemoteDataset& m_ds;
};

// A number formatted like the float formats of the layouts, "," and "." whatever the locale.
QString FormatPrintNumber(const char* format, const Decimal& value);

class TRaveWaybillForm : public TRavePrintForm {
    Q_OBJECT

public:
    explicit TRaveWaybillForm(QWidget* owner = nullptr);
    ~TRaveWaybillForm() override;

    // Reads the list, then prints every copy of every record. A failed read shows the form's
    // message and prints nothing. A job that fails does not stop the others; once all are
    // through, the entry raises one error that names every failed job, and PrintedNumbers holds
    // only the waybills whose every copy printed.
    void wf_print_ca() override;

    // Empties the list and fills it from fDUNCDEstr; False when a statement failed.
    bool wf_MakePrintList();
    // The records read, in the order of fDUNCDEstr.
    virtual int wf_PrintCount() const = 0;

    // The print query for that many waybill numbers, each its own parameter.
    static QString PrintQuery(int numbers);
    static constexpr int NumbersPerStatement = 50;
    // Shown when the list could not be read.
    static QString ListFailureText();
    // The first printer whose name holds the wanted one, in any case; else the default one.
    static QString wf_ChoosePrinter(const QString& wanted);

protected:
    struct Job {
        ReportLayout layout;
        ReportParameters parameters;
        QString title; // the job's name in the spooler
    };

    virtual void wf_ClearList() = 0;
    virtual void wf_AddRecord(const RavePrintRow& row) = 0;
    // The waybill number of a record (from 0).
    virtual QString wf_NumberOf(int index) const = 0;
    virtual int wf_CopiesPerRecord() const { return 1; }
    // The job of a record's copy (both from 0).
    virtual Job wf_JobOf(int index, int copy) const = 0;
    // Before the first statement of a list.
    virtual void wf_BeforeList() {}

    // Prints every copy of a record; what went wrong, one line per failed copy.
    QStringList wf_PrintOne(int index);

private:
    void readBatch(const QStringList& numbers);

    RemoteDataset m_ownQry; // when the caller hands none
};
