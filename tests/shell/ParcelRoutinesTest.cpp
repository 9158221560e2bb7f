// The phone, rounding, formula, scan-code and label-paper routines, case by case.

#include "shell/ParcelRoutines.h"
#include "shell/rules/TextRoutines.h"

#include <QSizeF>

#include <gtest/gtest.h>

#include <map>

namespace {

struct PhoneCase {
    const char* in;
    const char* out;
};

// Digits are split into area, exchange and line: 7 or 8 digits get "02" in front, "031" and "010"
// keep a three-digit area, and text that already has dashes comes back unchanged.
TEST(ParcelRoutinesTest, PhoneNumbersGetTheirDashes) {
    const PhoneCase cases[] = {
        {"0212345678", "02-1234-5678"},
        {"1234567", "02-123-4567"},
        {"12345678", "02-1234-5678"},
        {"0311234567", "031-123-4567"},
        {"01012345678", "010-1234-5678"},
        {"821012345678", "82-10-1234-5678"},
        {"123", "00-000-0123"},
        {"02-123-4567", "02-123-4567"},
        {"   ", ""},
        {"031123456", "03-112-3456"},
        // The text is read as a number: blanks around it, a sign, decimals and an exponent
        // are part of a number, and the mask's whole digits take it rounded.
        {"1234567.4", "00-123-4567"},
        {"1234567.5", "00-123-4568"},
        {"1.5E3", "00-000-1500"},
        {"12345678 ", "01-234-5678"},
        {"+12345678", "01-234-5678"},
        {".5", "00-000-0001"},
        {"0", "00-000-0000"},
    };
    // The input is streamed so a failure names the case.
    for (const PhoneCase& c : cases)
        EXPECT_EQ(FormatPhoneNo(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // "+1234567" and " 1234567" are 8 long and get "02" in front of the sign or the blank.
    for (const char* bad : {"02)123 4567", "+1234567", " 1234567", "1 2345678", "1e", "12,345"})
        EXPECT_THROW(FormatPhoneNo(QString::fromLatin1(bad)), ConvertError) << bad;
}

struct RoundCase {
    const char* mode;
    int n;
    double x;
    double expected;
};

// Mode "0" cuts, "1" rounds half away from zero (-1.235 to -1.24), and "2" raises by one unit at
// the n-th digit even when nothing follows it: 1.23 becomes 1.24 and 12 becomes 12.01.
TEST(ParcelRoutinesTest, RoundingCutsRoundsOrRaisesByMode) {
    const RoundCase cases[] = {
        {"0", 2, 1.239, 1.23},
        {"1", 2, 1.235, 1.24},
        {"1", 2, 1.234, 1.23},
        {"2", 2, 1.231, 1.24},
        {"2", 2, 1.23, 1.24},
        {"2", 2, 1.5, 1.51},
        {"0", 3, -2.3456, -2.345},
        {"1", 2, -1.235, -1.24},
        {"0", 2, 123, 123},
        {"2", 2, 12, 12.01},
        {"1", 3, 0.0005, 0.001},
        // Small values down to 0.00001 are written plainly and cut, rounded or raised.
        {"2", 2, 0.00005, 0.01},
        {"0", 2, 0.00005, 0},
        {"1", 4, 0.00005, 0.0001},
        {"1", 4, 0.00004, 0},
        {"2", 3, -0.00001, -0.001},
        {"0", 5, 0.00001, 0.00001},
        {"1", 5, 0.000015, 0.00002},
        {"2", 2, 0.0001, 0.01},
        {"0", 2, 0, 0},
        {"0", 2, 999999999999999.0, 999999999999999.0},
    };
    // EXPECT_DOUBLE_EQ allows a few units of last place, so a computed 1.23 matches the literal.
    for (const RoundCase& c : cases)
        EXPECT_DOUBLE_EQ(RoundByMode(QString::fromLatin1(c.mode), c.n, c.x), c.expected)
            << c.mode << " " << c.n << " " << c.x;
    // Outside the plain range the general format has an exponent.
    for (const double x : {1e-7, 0.0000099, -0.000005, 1e15, 2.5e20})
        EXPECT_THROW(RoundByMode(QStringLiteral("0"), 2, x), ConvertError) << x;
}

TEST(ParcelRoutinesTest, FormulasRunLeftToRightOverTheRowsCells) {
    // Column 5 is empty, column 6 has a thousands comma and column 7 is zero; these feed the fault
    // cases below.
    const std::map<int, QString> cells{{2, "2"}, {3, "5"},     {4, "4"},
                                       {5, ""},  {6, "1,234"}, {7, "0"}};
    // cells.at throws for an unlisted column; a negative column gives "3", which is how "[x]*<2>"
    // comes to 6.
    auto cell = [&](int col) { return col < 0 ? QStringLiteral("3") : cells.at(col); };
    // Each cell in brackets and constant in angles applies in order with no precedence:
    // "[3]*[4]+<10>/<2>" is ((5*4)+10)/2 = 15, and "[2]+[3][4]" comes to 11, as 2+5+4.
    const std::pair<const char*, double> cases[] = {
        {"[2]*[3]", 10},    {"[2]+[3][4]", 11},       {"<10>/[2]", 5}, {"", 0},
        {"[2]-<1>-<1>", 0}, {"[3]*[4]+<10>/<2>", 15}, {"[x]*<2>", 6},  {"[3]*<1.1>", 5.5},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_DOUBLE_EQ(ScanCalcToken(cell, QString::fromLatin1(formula)), expected) << formula;
    // Faults the edit cycle reports instead of ending the program.
    for (const char* bad : {"[5]+<1>", "[6]*<2>", "<4>/[7]", "<abc>"})
        EXPECT_THROW(ScanCalcToken(cell, QString::fromLatin1(bad)), CalcError) << bad;
}

TEST(ParcelRoutinesTest, LongScannedCodesLoseTheirRoutingPrefix) {
    const QString code26 = QStringLiteral("12345678901234567890123456");
    // Only a 34-character code starting with "42000000" loses those 8 characters; another prefix,
    // or a 33-character code, is returned unchanged.
    EXPECT_EQ(NormalizeScanCode(QStringLiteral("42000000") + code26), code26);
    EXPECT_EQ(NormalizeScanCode(QStringLiteral("92000000") + code26),
              QStringLiteral("92000000") + code26);
    EXPECT_EQ(NormalizeScanCode(QStringLiteral("4200000") + code26),
              QStringLiteral("4200000") + code26);
}

struct ScanCase {
    const char* code;
    const char* layout;
    bool ok;
};

TEST(ParcelRoutinesTest, WaybillNumbersFollowTheirLayoutsBarcodeRule) {
    // Each layout has its own length, leading digits and check digit: for TfLR5369, ...16 passes
    // and ...15 fails, and an unknown layout such as TfLR9999 always gives false.
    const ScanCase cases[] = {
        {"6000000000001", "TfLR5144", true},
        {"600000000001", "TfLR5144", false},
        {"8000000000001", "TfLR5144", false},
        {"300000000016", "TfLR5369", true},
        {"300000000015", "TfLR5369", false},
        {"1234567890", "TfLR5164", true},
        {"550000000000", "TfLR5164", true},
        {"580000000000", "TfLR5164", false},
        {"530000000000", "TfLR5166", true},
        {"8100000000"
         "2",
         "TfLR5246", false},
        {"81000000001", "TfLR5246", true},
        {"820000000000", "TfLR5246", true},
        {"500000000000", "TfLR8166", true},
        {"810000000000", "TfLR5991", false},
        {"6000000000001", "TfLR9999", false},
        // Not digits, or shorter than the check digit: no answer but False.
        {"30AB00000016", "TfLR5369", false},
        {"3000", "TfLR5369", false},
        {"81X", "TfLR5246", false},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(CheckScanFormat(QString::fromLatin1(c.code), QString::fromLatin1(c.layout)), c.ok)
            << c.code << " " << c.layout;
}

// Printers a test machine need not have.
class FakePrinters : public LabelPrinterSeam {
public:
    // Case 1 shows that the printer name is matched without regard to case, and that a name not in
    // this list falls back to "Office".
    QStringList printerNames() const override { return {"Zebra ZT410", "Office"}; }
    QString defaultPrinterName() const override { return "Office"; }
    void selectPrinter(const QString& name) override { selected << name; }
    // A zero size, as in the 0 x 0 case, keeps this A4 page, 210 by 297 mm.
    bool pageLayout(QPageLayout& layout) const override {
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        return true;
    }
    // Keeps the last paper and counts calls, so a case can check that paper was set exactly once
    // or not at all.
    void setPaper(const QPageSize& size, QPageLayout::Orientation o) override {
        paper = size;
        orientation = o;
        ++paperCalls;
    }
    QStringList selected;
    QPageSize paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int paperCalls = 0;
};

struct PaperCase {
    int mode;
    const char* printer;
    int width, length;
    const char* selected;
    bool paperSet;
    QSizeF mm;
    QPageLayout::Orientation orientation;
};

// Width and length are in tenths of a millimetre, so 1040 x 2030 is 104 x 203 mm; mode 0 selects
// the printer but sets no paper.
TEST(ParcelRoutinesTest, LabelPaperSelectsThePrinterAndItsPaper) {
    const PaperCase cases[] = {
        {1, "zebra zt410", 1040, 2030, "Zebra ZT410", true, {104, 203}, QPageLayout::Portrait},
        {1, "Zebra ZT410", 1120, 2720, "Zebra ZT410", true, {112, 272}, QPageLayout::Landscape},
        {1, "Zebra ZT410", 580, 280, "Zebra ZT410", true, {58, 28}, QPageLayout::Portrait},
        {1, "Zebra ZT410", 0, 0, "Zebra ZT410", true, {210, 297}, QPageLayout::Landscape},
        {1, "Zebra ZT410", 0, 1, "Zebra ZT410", true, {210, 297}, QPageLayout::Portrait},
        {1, "Missing", 1030, 2030, "Office", true, {103, 203}, QPageLayout::Portrait},
        {0, "Zebra ZT410", 1040, 2030, "Zebra ZT410", false, {}, QPageLayout::Portrait},
    };
    for (const PaperCase& c : cases) {
        auto owned = std::make_unique<FakePrinters>();
        FakePrinters* fake = owned.get();
        auto previous = LabelPrinterSeam::install(std::move(owned));
        EXPECT_TRUE(SetLabelPaper(c.mode, 0, QString::fromLatin1(c.printer), c.width, c.length));
        ASSERT_FALSE(fake->selected.isEmpty());
        EXPECT_EQ(fake->selected.front(), QString::fromLatin1(c.selected)) << c.printer;
        EXPECT_EQ(fake->paperCalls, c.paperSet ? 1 : 0) << c.width << "x" << c.length;
        if (c.paperSet) {
            // Half a millimetre of tolerance absorbs rounding when QPageSize converts units.
            EXPECT_NEAR(fake->paper.size(QPageSize::Millimeter).width(), c.mm.width(), 0.5);
            EXPECT_NEAR(fake->paper.size(QPageSize::Millimeter).height(), c.mm.height(), 0.5);
            EXPECT_EQ(fake->orientation, c.orientation) << c.width << "x" << c.length;
        }
        LabelPrinterSeam::install(std::move(previous));
    }
}

} // namespace
