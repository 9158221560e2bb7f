#pragma once

// Routines that carry the parcel business's own rules: telephone numbers for labels, cutting and
// rounding of weights and charges, the formula of a calculated grid column, the routing prefix
// of long scanned codes, the barcode rule of each label layout, and the label printer's paper.

#include "shell/rules/TextRoutines.h" // NormalizeScanCode

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

class PreparedReport;
class QWidget;

// The telephone number with dashes; a dash-less text that is no number raises ConvertError.
QString FormatPhoneNo(const QString& S);

// X cut ("0"), rounded half up ("1") or raised ("2" and others) to N decimals, away from zero
// for negative X. A value the general format writes with an exponent raises ConvertError.
double RoundByMode(const QString& Mode, int N, double X);

// A formula of a calculated column that cannot be evaluated: an operand that is not a plain
// number (an empty cell, "1,234") or a zero divisor.
class CalcError : public std::runtime_error {
public:
    explicit CalcError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Evaluates "[3]*[4]+<10>" strictly left to right. cellText(n) is the text of grid column n in
// the current row; a reference that is no integer asks for cellText(-1), the current column.
double ScanCalcToken(const std::function<QString(int col)>& cellText, const QString& Formula);

// Whether the waybill number fits the barcode rule of the label layout "Tf" + layout code.
// Anything the rule cannot read as digits is False.
bool CheckScanFormat(const QString& Code, const QString& LayoutClass);

// The process-wide printer the label forms print on, behind a seam so that tests can name
// printers the machine does not have.
class LabelPrinterSeam {
public:
    virtual ~LabelPrinterSeam() = default;
    virtual QStringList printerNames() const = 0;
    virtual QString defaultPrinterName() const = 0;
    virtual void selectPrinter(const QString& name) = 0;
    // The selected printer's page layout; false when it has no device settings.
    virtual bool pageLayout(QPageLayout& layout) const = 0;
    virtual void setPaper(const QPageSize& size, QPageLayout::Orientation orientation) = 0;

    // One job of the report on the printer of that name with the report's own page and no
    // dialog, titled in the spooler. False when the job could not start. By default the real
    // printer.
    virtual bool printReport(const QString& printerName, const PreparedReport& report,
                             const QString& title);
    // The report in the print preview for the printer of that name, modal, until it is closed.
    // By default the real preview window.
    virtual void previewReport(const QString& printerName, const PreparedReport& report,
                               const QString& title, QWidget* parent);

    // The installed printer of that name, compared without case; the default printer when none
    // has it.
    QString resolvedName(const QString& name) const;

    // Installs a seam and returns the one before; none restores the real printers.
    static std::unique_ptr<LabelPrinterSeam> install(std::unique_ptr<LabelPrinterSeam> seam);
    static LabelPrinterSeam& current();
};

// Selects the printer (the default one when the name is unknown) and, for Mode 1, its paper:
// Width and Length in tenths of a millimetre. Always True.
bool SetLabelPaper(int Mode, int Ignored, const QString& PrinterName, int Width, int Length);

// The print forms' last step: Option "-v" shows the prepared report in the preview, any other
// option prints it as one job titled Title on the printer PrinterName (the default one when the
// name is unknown), without a dialog. False when the job could not start.
bool PrintPreparedReport(const PreparedReport& Report, const QString& Option,
                         const QString& PrinterName, const QString& Title, QWidget* Owner);
