/*
 * Parcel rules over text: FormatPhoneNo reads the digits as a number and lays them into a dash
 * mask, RoundByMode cuts the general-format text of a value at N decimals, ScanCalcToken evaluates
 * a column formula strictly left to right, and CheckScanFormat tests waybill codes by layout. The
 * printing routines all work through LabelPrinterSeam::current(), whose default keeps one
 * process-wide QPrinter, so the printer and paper that SetLabelPaper sets persist on it between
 * calls.
 */
#include "shell/ParcelRoutines.h"

#include "platform/Decimal.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportOutput.h"
#include "shell/rules/TextRoutines.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <optional>

QString FormatPhoneNo(const QString& S) {
    if (S.trimmed().isEmpty()) return QString();
    if (S.contains(QLatin1Char('-'))) return S;
    QString s = S;
    // Seven characters reach nine with "02" and skip the next test, so they take the default mask:
    // "1234567" gives "02-123-4567". Eight reach ten: "12345678" gives "02-1234-5678".
    if (s.size() == 7) s.prepend(QStringLiteral("02"));
    if (s.size() == 8) s.prepend(QStringLiteral("02"));
    QString mask;
    const bool zero = s.startsWith(QLatin1Char('0'));
    // Each mask has as many 0 places as the length it serves, nine to twelve, and a leading 0 (or
    // "02" at ten) picks the grouping: "0311234567" gives "031-123-4567".
    switch (s.size()) {
    case 10:
        mask = s.startsWith(QStringLiteral("02")) ? QStringLiteral("00-0000-0000")
                                                  : QStringLiteral("000-000-0000");
        break;
    case 11:
        mask = zero ? QStringLiteral("000-0000-0000") : QStringLiteral("00-00-000-0000");
        break;
    case 12:
        mask = zero ? QStringLiteral("0000-0000-0000") : QStringLiteral("00-00-0000-0000");
        break;
    default:
        mask = QStringLiteral("00-000-0000");
    }
    // Read as a number, as the number format reads one: blanks around, a sign, a decimal point
    // and an exponent are accepted; the mask has no decimals, so the number is rounded.
    const std::optional<Decimal> number = Decimal::parse(s);
    if (!number) throw ConvertError(S, QStringLiteral("'%1' is not a valid number").arg(S));
    // Leading zeros drop here ("021234567" reads as 21234567); the zero fill below restores them
    // because the mask has more places than there are digits.
    QString digits = number->round(0).toString(); // never negative: a "-" returned S above
    // Digit places fill from the right; missing digits are zeros, surplus ones go in front.
    QString out;
    for (int i = mask.size() - 1; i >= 0; --i) {
        if (mask[i] == QLatin1Char('0')) {
            out.prepend(digits.isEmpty() ? QLatin1Char('0') : digits.back());
            if (!digits.isEmpty()) digits.chop(1);
        } else {
            out.prepend(mask[i]);
        }
    }
    // Digits beyond the mask's places, e.g. a 13-character text against the nine places of the
    // default mask, stand undashed in front.
    return digits + out;
}

namespace {

// The general number format: the shortest text of 15 significant digits, written plainly from
// 0.00001 up to 15 integer digits and with an exponent ("1E-6") outside that range.
QString generalText(double value) {
    if (value == 0) return QStringLiteral("0");
    // The exponent of the value as it is rounded to 15 digits: 9.9999999999999999 is 10.
    const QString scientific = QString::number(value, 'e', 14);
    const int exponent = scientific.mid(scientific.indexOf(QLatin1Char('e')) + 1).toInt();
    if (exponent < -5 || exponent >= 15) return scientific.toUpper();
    // 14 - exponent decimals keep 15 significant digits, and rounding there hides binary noise:
    // 0.1 + 0.2 has exponent -1, prints as "0.300000000000000", and becomes "0.3" once the zeros
    // are stripped.
    QString text = QString::number(value, 'f', 14 - exponent);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

} // namespace

// Cuts the printed decimals rather than the binary value. Example Mode "1", N 2, X 2.345: the text
// "2.345" is cut to "2.34", the next digit 5 asks for a raise, and the result is 2.35.
double RoundByMode(const QString& Mode, int N, double X) {
    const bool negative = X < 0;
    const QString T = generalText(std::fabs(X));
    // Values below 0.00001 or with 16 or more integer digits come back with an exponent and are
    // refused here.
    if (T.contains(QLatin1Char('E')))
        throw ConvertError(T, QStringLiteral("'%1' is not a valid floating point value").arg(T));
    QString K = T;
    QChar D = QLatin1Char('0');
    if (const int point = T.indexOf(QLatin1Char('.')); point >= 0) {
        // K keeps N decimals and D is the first dropped digit, '0' when nothing is dropped; a text
        // without a point is a whole number and is kept whole.
        K = T.left(point + 1 + N);
        if (T.size() > point + 1 + N) D = T[point + 1 + N];
    }
    // A zero cut length leaves K empty, which is read as 0.
    if (K.isEmpty()) K = QStringLiteral("0");
    const double scale = std::pow(10.0, N);
    double k = K.toDouble();
    // D.digitValue() is -1 for a non-digit, so Mode "1" does not raise then. Mode "2" and any
    // other mode raise by one step even when D is '0', e.g. 2.3 with N 2 gives 2.31.
    const bool up = Mode == QLatin1String("0")   ? false
                    : Mode == QLatin1String("1") ? D.digitValue() >= 5
                                                 : true;
    // k * scale is whole up to binary noise; adding 1 raises it by one step and std::round removes
    // the noise: 234 + 1 gives 235, and / 100 gives 2.35.
    if (up) k = std::round(k * scale + 1.0) / scale;
    // Rounding ran on the magnitude, so putting the sign back makes a raise move away from zero:
    // -2.345 gives -2.35.
    return negative ? -k : k;
}

// Example "[3]*[4]+<10>" with column 3 "2" and column 4 "5": 2 sets the result, * makes 10, +
// makes 20. There is no precedence: "<1>+[2]*<3>" is (1 + cell) * 3.
double ScanCalcToken(const std::function<QString(int col)>& cellText, const QString& Formula) {
    enum class State { End, Ref, Const } state = State::End;
    // The last operator stays in force: two operands with none between repeat it, and an operator
    // before the first operand applies to 0, so "-<4>" gives -4.
    QChar op;
    double result = 0;
    QString token;
    auto number = [](const QString& text) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok || text.trimmed().isEmpty())
            throw CalcError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
        return v;
    };
    auto apply = [&](double operand) {
        if (op.isNull()) {
            result = operand;
        } else if (op == QLatin1Char('+')) {
            result = operand + result;
        } else if (op == QLatin1Char('-')) {
            result = result - operand;
        } else if (op == QLatin1Char('*')) {
            result = operand * result;
        } else {
            if (operand == 0) throw CalcError(QStringLiteral("Division by zero"));
            result = result / operand;
        }
    };
    // Characters outside brackets that are no operator are skipped, and a reference or constant
    // still open at the end is dropped without being applied.
    for (const QChar ch : Formula) {
        if (state == State::Ref) {
            if (ch == QLatin1Char(']')) {
                bool isIndex = false;
                const int col = token.toInt(&isIndex);
                apply(number(cellText(isIndex ? col : -1)));
                state = State::End;
            } else {
                token += ch;
            }
        } else if (state == State::Const) {
            if (ch == QLatin1Char('>')) {
                apply(number(token));
                state = State::End;
            } else {
                token += ch;
            }
        } else if (ch == QLatin1Char('[')) {
            state = State::Ref;
            token.clear();
        } else if (ch == QLatin1Char('<')) {
            state = State::Const;
            token.clear();
        } else if (QStringLiteral("+-*/").contains(ch)) {
            op = ch;
        }
    }
    return result;
}

namespace {

bool startsWithAny(const QString& s, std::initializer_list<const char*> heads) {
    for (const char* h : heads)
        if (s.startsWith(QLatin1String(h))) return true;
    return false;
}

// The number of the first n characters mod 7 equals character n + 1; digits only.
bool mod7Holds(const QString& code, int n) {
    if (code.size() < n + 1) return false;
    // QChar::isDigit also accepts digits of other scripts; the > '9' test keeps only ASCII digits,
    // which toLongLong can read.
    for (int i = 0; i <= n; ++i)
        if (!code[i].isDigit() || code[i].unicode() > '9') return false;
    // Example n 11 with "300000000016": 30000000001 mod 7 is 6, which matches the twelfth digit.
    return code.left(n).toLongLong() % 7 == code.mid(n, 1).toInt();
}

bool inList(const QString& layout, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (layout == QLatin1String(n)) return true;
    return false;
}

} // namespace

// Layout names match in any case, while Code is compared as typed. A layout in none of the lists
// gives false.
bool CheckScanFormat(const QString& Code, const QString& LayoutClass) {
    const QString layout = LayoutClass.toUpper();
    const qsizetype len = Code.size();
    if (inList(layout, {"TFLR5144", "TFLR5881", "TFLR5882", "TFLR5883", "TFLR5244", "TFLR4143",
                        "TFLR5143"}))
        return len == 13 && startsWithAny(Code, {"60", "70"});
    if (inList(layout, {"TFLR5164", "TFLR5884", "TFLR5165", "TFLR5265", "TFLR5765", "TFLR5565",
                        "TFLR5568", "TFLR5569", "TFLR5267", "TFLR5268", "TFLR5266", "TFLR5885"}))
        return len == 10 || (len == 12 && startsWithAny(Code, {"3", "55", "56", "57"}));
    if (inList(layout, {"TFLR5166", "TFLR5169", "TFLR4169", "TFLR4166", "TFLR6166", "TFLR5168",
                        "TFLR5466", "TFLR5167"}))
        return startsWithAny(Code, {"53", "54", "51"}) && len == 12;
    if (inList(layout, {"TFLR5264", "TFLR5990", "TFLR5364", "TFLR5366", "TFLR5369", "TFLR5367",
                        "TFLR5368", "TFLR5365"}))
        return mod7Holds(Code, 11) && startsWithAny(Code, {"30", "40"}) && len == 12;
    if (inList(layout, {"TFLR5246", "TFLR5247", "TFLR5465"})) {
        // Codes beginning "81" must be 11 long with their mod 7 digit last; all others must be 12
        // long and start "82" or "89".
        if (Code.startsWith(QLatin1String("81"))) return mod7Holds(Code, 10) && len == 11;
        return startsWithAny(Code, {"82", "89"}) && len == 12;
    }
    if (layout == QLatin1String("TFLR8166")) return startsWithAny(Code, {"50", "80"}) && len == 12;
    if (layout == QLatin1String("TFLR5991"))
        return mod7Holds(Code, 11) && startsWithAny(Code, {"81", "82", "89"}) && len == 12;
    return false;
}

// ---- the label printer ----

namespace {

class QtLabelPrinter : public LabelPrinterSeam {
public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }
    void selectPrinter(const QString& name) override { printer().setPrinterName(name); }
    bool pageLayout(QPageLayout& layout) const override {
        if (!printer().isValid()) return false;
        layout = printer().pageLayout();
        return true;
    }
    void setPaper(const QPageSize& size, QPageLayout::Orientation orientation) override {
        printer().setPageSize(size);
        printer().setPageOrientation(orientation);
    }

private:
    // One QPrinter for the whole process, shared by every instance, so the selected printer and
    // paper outlive the seam object and any reinstall.
    static QPrinter& printer() {
        static QPrinter shared;
        return shared;
    }
};

std::unique_ptr<LabelPrinterSeam>& installed() {
    static std::unique_ptr<LabelPrinterSeam> seam;
    return seam;
}

} // namespace

std::unique_ptr<LabelPrinterSeam>
LabelPrinterSeam::install(std::unique_ptr<LabelPrinterSeam> seam) {
    std::swap(installed(), seam);
    return seam;
}

LabelPrinterSeam& LabelPrinterSeam::current() {
    // Creates the real printer seam on first use, or after install(nullptr) left none.
    if (!installed()) installed() = std::make_unique<QtLabelPrinter>();
    return *installed();
}

QString LabelPrinterSeam::resolvedName(const QString& name) const {
    for (const QString& installed : printerNames())
        if (installed.compare(name, Qt::CaseInsensitive) == 0) return installed;
    return defaultPrinterName();
}

bool LabelPrinterSeam::printReport(const QString& printerName, const PreparedReport& report,
                                   const QString& title) {
    return printReportOn(report, printerName, title);
}

void LabelPrinterSeam::previewReport(const QString& printerName, const PreparedReport& report,
                                     const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty()) printer.setPrinterName(printerName);
    printer.setDocName(title);
    printer.setFullPage(true);
    // Full page with the report's own page layout, so the preview paints from the paper edge on
    // the report's paper.
    printer.setPageLayout(report.page().pageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // Runs whenever the preview renders; report is held by reference, which stays valid because
    // exec() blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* target) { paintReport(report, *target); });
    dialog.exec();
}

bool PrintPreparedReport(const PreparedReport& Report, const QString& Option,
                         const QString& PrinterName, const QString& Title, QWidget* Owner) {
    LabelPrinterSeam& printers = LabelPrinterSeam::current();
    const QString printer = printers.resolvedName(PrinterName);
    if (Option == QLatin1String("-v")) {
        printers.previewReport(printer, Report, Title, Owner);
        return true;
    }
    return printers.printReport(printer, Report, Title);
}

bool SetLabelPaper(int Mode, int Ignored, const QString& PrinterName, int Width, int Length) {
    (void)Ignored;
    LabelPrinterSeam& printers = LabelPrinterSeam::current();
    const QString chosen = printers.resolvedName(PrinterName);
    printers.selectPrinter(chosen);
    // Modes other than 1 only select the printer.
    if (Mode != 1) return true;
    QPageLayout layout;
    if (!printers.pageLayout(layout)) return true;
    QPageLayout::Orientation orientation = layout.orientation();
    QPageSize size;
    // Width and Length 0 give A4 landscape, 0 and 1 give A4 in the current orientation; otherwise
    // they are tenths of a millimetre: 1096 by 1850 is 109.6 by 185.0 mm, portrait.
    if (Width == 0 && Length == 0) {
        size = QPageSize(QPageSize::A4);
        orientation = QPageLayout::Landscape;
    } else if (Width == 0 && Length == 1) {
        size = QPageSize(QPageSize::A4);
    } else {
        size = QPageSize(QSizeF(Width / 10.0, Length / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
        struct Rule {
            int w, l;
            int orient; // 0 portrait, 1 landscape, -1 as it was
        };
        static constexpr Rule rules[] = {{1096, 1850, 0},  {1120, 2720, 1}, {1120, 2050, 1},
                                         {1040, 2030, -1}, {1060, 2030, 1}, {1035, 2030, 1},
                                         {1070, 2000, 1},  {980, 1780, 1},  {580, 280, 0}};
        // A listed size sets its orientation; entries with -1 and unlisted sizes keep the
        // printer's current one.
        for (const Rule& r : rules)
            if (r.w == Width && r.l == Length && r.orient >= 0)
                orientation = r.orient == 0 ? QPageLayout::Portrait : QPageLayout::Landscape;
    }
    printers.setPaper(size, orientation);
    printers.selectPrinter(chosen);
    return true;
}
