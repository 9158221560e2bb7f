/*
 * Parses, formats and edits numbers for a numeric edit. ParseNumber reads text that may hold group
 * commas, and FormatNumber renders a value through a picture such as "#,##0.##". The edit shows
 * its value through FormatNumber with FformatValue and clamps it to FMin..FMax both when reading
 * (Value) and when setting (SetValue). Each typed character passes FilterKey, which refuses a
 * second point or minus, more decimals than FDigits, and any value outside the range. Entering
 * saves the ungrouped text in FOriginValue, which Change later compares against.
 */
#include "framework/edits/KcEdits.h"

#include "shell/MsgDlg.h"
#include "shell/rules/TextForms.h"

#include <QKeyEvent>
#include <QLocale>

#include <array>
#include <cmath>

namespace {

constexpr QChar kGroup(u',');
constexpr QChar kPoint(u'.');
constexpr QChar kMinus(u'-');
// Used by SetValue when no format is set yet, together with four digits.
const QString kDefaultFormat = QStringLiteral("#,##0.####");

// A display picture and the count FDigits takes with it.
struct StyleFormat {
    const char* format;
    int digits;
};

// Display formats by DigFormatStyle.
constexpr std::array<StyleFormat, 10> kStyleFormats{{
    {"#,##0.####", 4},
    {"#,##0.###", 3},
    {"#,##0.##", 2},
    {"#,##0.#", 1},
    {"#,##0", 0},
    {"#,##0.0000", 4},
    {"#,##0.000", 3},
    {"#,##0.00", 2},
    {"#,##0.0", 1},
    {"#,###", 0},
}};

// Puts a comma before each digit whose distance from the end is a multiple of three: "1234567"
// gives "1,234,567", and "" stays "".
QString GroupThousands(const QString& digits) {
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += kGroup;
        out += digits[i];
    }
    return out;
}

} // namespace

// Commas and spaces are dropped, so "1,234.5" reads 1234.5; any other character than an ASCII
// digit, '-' or '.' makes the result 0, as "12a" does. A failed conversion such as "1-2" also
// gives 0.
double ParseNumber(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            kept += c;
        else if (c == kMinus || c == kPoint)
            kept += c;
        else if (c == kGroup || c == QLatin1Char(' '))
            continue;
        else
            return 0.0;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(kept, &ok);
    return ok ? value : 0.0;
}

QString PlainNumber(double value) {
    // -0.0 compares equal to 0.0, so it shows "0" and never "-0".
    if (value == 0.0) return QStringLiteral("0");
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    return c.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString FormatNumber(const QString& format, double value) {
    if (format.isEmpty()) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator);
        // With no picture, up to 15 significant digits, in exponent form where needed.
        return c.toString(value, 'g', 15);
    }
    const qsizetype point = format.indexOf(kPoint);
    const QString intPart = point < 0 ? format : format.left(point);
    const QString fracPart = point < 0 ? QString() : format.mid(point + 1);
    const bool grouped = intPart.contains(kGroup);
    // For "#,##0.00##": minInt 1, minFrac 2, maxFrac 4.
    const int minInt = static_cast<int>(intPart.count(QLatin1Char('0')));
    const int minFrac = static_cast<int>(fracPart.count(QLatin1Char('0')));
    const int maxFrac = minFrac + static_cast<int>(fracPart.count(QLatin1Char('#')));

    // Halves away from zero: amounts shown must agree with the printed forms' rounding.
    double magnitude = std::fabs(value);
    const double scale = std::pow(10.0, maxFrac);
    // std::round rounds halves away from zero, so 0.125 with two places gives 12.5, then 13, then
    // 0.13. Magnitudes whose scaled value reaches 9e15 skip this step and rely on QString::number
    // alone.
    if (magnitude * scale < 9e15) magnitude = std::round(magnitude * scale) / scale;
    QString digits = QString::number(magnitude, 'f', maxFrac);
    QString intDigits = digits;
    QString fracDigits;
    if (const qsizetype dot = digits.indexOf(kPoint); dot >= 0) {
        intDigits = digits.left(dot);
        fracDigits = digits.mid(dot + 1);
    }
    // Trailing zeros go down to minFrac: "#,##0.##" turns 1.50 into "1.5", while "#,##0.00" keeps
    // "1.50".
    while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    // A lone zero integer part is dropped and only minInt brings it back: "#,##0" shows 0 as "0",
    // "#,###" shows it as "", and "#.##" shows 0.5 as ".5".
    if (intDigits == QLatin1String("0")) intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));

    QString out = grouped ? GroupThousands(intDigits) : intDigits;
    if (!fracDigits.isEmpty()) out += kPoint + fracDigits;
    // The minus depends on the rounded magnitude, so -0.001 through "#,##0.##" shows "0".
    if (value < 0 && magnitude != 0.0) out.prepend(kMinus);
    return out;
}

// ---------------------------------------------------------------------------------------------

TkcNumEdit::TkcNumEdit(QWidget* parent) : TkcNumEditBase(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FFormatString = QStringLiteral("%12.0n");
    // With kNoText, ShowRangeError stays silent.
    Fertext = kNoText;
    // SetValue also fills in the default format and four digits when no format is set yet.
    SetValue(0.0);
}

TkcNumEdit::~TkcNumEdit() = default;

bool TkcNumEdit::Init(const TkcNumEditAttr& attr) {
    return Bind(std::make_unique<TkcNumEditAttr>(attr), [this] { return CheckAttribute(); });
}

void TkcNumEdit::ClearValue() {
    SetValue(0.0);
    // Resetting FPriviousValue as well makes Change measure against zero.
    FPriviousValue = 0.0;
}

double TkcNumEdit::Value() const {
    QString t = text();
    // An empty text, a lone minus or a lone decimal separator reads as 0. Unreadable text also
    // reads 0 through ParseNumber, and the result is then clamped: with FMin 10 it gives 10.
    if (t.isEmpty() || t == QString(kMinus) || t == QString(fdec)) t = QStringLiteral("0");
    double result = ParseNumber(t);
    if (!std::isfinite(result)) result = FMin;
    if (result < FMin) result = FMin;
    if (result > FMax) result = FMax;
    return result;
}

Decimal TkcNumEdit::DecimalValue() const {
    // Unlike Value, no clamping to FMin..FMax.
    return TextForms::NumberOf(text());
}

void TkcNumEdit::ShowRangeError() const {
    if (Fertext != kNoText) ShowMessage(Fertext, const_cast<TkcNumEdit*>(this));
}

void TkcNumEdit::ShowFormatted(double value) {
    setText(FormatNumber(FformatValue, value));
}

// Each side that is crossed shows the range message and clamps: with FMax 100, SetValue(250) shows
// "100".
void TkcNumEdit::SetValue(double x) {
    if (x > FMax) {
        ShowRangeError();
        x = FMax;
    }
    if (x < FMin) {
        ShowRangeError();
        x = FMin;
    }
    if (FformatValue.isEmpty()) {
        FformatValue = kDefaultFormat;
        FDigits = 4;
    }
    ShowFormatted(x);
}

void TkcNumEdit::SetDigits(int v) {
    if (v == FDigits) return;
    // The digits are held within 0..18, so 30 becomes 18 and -1 becomes 0; the value is then set
    // again.
    FDigits = std::min(std::clamp(v, 0, 255), 18);
    SetValue(Value());
}

void TkcNumEdit::SetDigFormatStyle(int s) {
    if (s == FDigFormatStyle) return;
    // The value is read before the style changes, so it is shown again under the new picture.
    const double current = Value();
    FDigFormatStyle = s;
    if (s >= 0 && s < static_cast<int>(kStyleFormats.size())) {
        const auto& style = kStyleFormats[static_cast<std::size_t>(s)];
        FformatValue = QString::fromLatin1(style.format);
        ShowFormatted(current);
        FDigits = style.digits;
    } else {
        // A style outside the table clears the picture, which gives the 15-significant-digit form,
        // and FDigits 0 then refuses a decimal point.
        FformatValue.clear();
        ShowFormatted(current);
        FDigits = 0;
    }
}

void TkcNumEdit::SetMin(double x) {
    if (x == FMin) return;
    if (x > FMax) {
        ShowMessage(QStringLiteral("Min-Value has to be less than or equal to Max-Value !"), this);
        x = FMax;
    }
    // Read before the bound moves, so SetValue clamps the old value into the new range.
    const double current = Value();
    FMin = x;
    SetValue(current);
}

void TkcNumEdit::SetMax(double x) {
    if (x == FMax) return;
    if (x < FMin) {
        ShowMessage(QStringLiteral("Max-Value has to be greater than or equal to Min-Value !"),
                    this);
        x = FMin;
    }
    // Read before the bound moves, for the same reason as in SetMin.
    const double current = Value();
    FMax = x;
    SetValue(current);
}

void TkcNumEdit::DoEnter() {
    // Without group commas, so a text that was only regrouped still matches in Change.
    FOriginValue = text().remove(kGroup);
    ShowFormatted(Value());
    // The whole text is selected, so the first key typed replaces it.
    selectAll();
    TkcCustomEdit::DoEnter();
}

void TkcNumEdit::DoExit() {
    ShowFormatted(Value());
    TkcCustomEdit::DoExit();
}

void TkcNumEdit::Change() {
    if (m_attr == nullptr) {
        RaiseChange();
        return;
    }
    // The first argument is true when the value equals FPriviousValue, the ungrouped text equals
    // what it held on entry, or IsModeChange is off.
    TrackChange(Value() == FPriviousValue || text().remove(kGroup) == FOriginValue ||
                    !m_attr->IsModeChange,
                m_attr->FieldType);
}

void TkcNumEdit::keyPressEvent(QKeyEvent* event) {
    if (TkcEditState::RunKeyDown(this, event, OnKeyDown)) return;
    const QString typed = event->text();
    // Keys with no single character, such as arrows or Delete, go to QLineEdit unfiltered.
    if (typed.size() != 1) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = TkcEditState::RunKeyPress(this, typed.front(), OnKeyPress);
    // Enter moves on through the screen, never into the text.
    if (key == QLatin1Char('\r')) {
        // Ignored, so the parent receives Enter.
        event->ignore();
        return;
    }
    // A null character from the handler swallows the key.
    if (key.isNull()) {
        event->accept();
        return;
    }
    // Control characters such as Backspace bypass the filter.
    if (key.unicode() < 32) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool accepted = FilterKey(key);
    // The screen's key-press handler sees the character a second time before it goes in.
    key = TkcEditState::RunKeyPress(this, key, OnKeyPress);
    event->accept();
    // A refused key is still accepted, so QLineEdit never inserts it.
    if (!accepted || key.isNull()) return;
    if (key == typed.front()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The handler replaced the character, so a copied event carries the new one.
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&changed);
}

// Judges the text as it would be once the selection is replaced by the key. With FDigits 2 and
// "1.23", a '4' typed at the end makes "1.234", three decimals, and is refused.
bool TkcNumEdit::FilterKey(QChar key) {
    QString s = text();
    int pos = cursorPosition();
    if (hasSelectedText()) {
        pos = selectionStart();
        s.remove(pos, selectedText().size());
    }
    const bool isDigit = key.unicode() >= '0' && key.unicode() <= '9';
    if (!isDigit && key != fdec && key != kMinus) return false;
    if (key == fdec && s.contains(fdec)) return false;
    if (key == kMinus && s.contains(kMinus)) return false;
    if (key == kMinus && FMin >= 0) return false;
    if (key == fdec && FDigits == 0) return false;

    QString candidate = s;
    candidate.insert(pos, key);
    if (const qsizetype sep = candidate.indexOf(fdec);
        sep >= 0 && candidate.size() - sep - 1 > FDigits)
        return false;
    if (key == kMinus && pos != 0) return false;

    // A lone minus becomes "-0" with the 0 selected, so the next digit replaces it; false is
    // returned because the text is already set.
    if (candidate == QString(kMinus)) {
        setText(QStringLiteral("-0"));
        setSelection(1, 1);
        return false;
    }
    if (candidate == QString(fdec)) {
        setText(QStringLiteral("0") + fdec + QStringLiteral("0"));
        setSelection(2, 1);
        return false;
    }
    const double value = ParseNumber(candidate);
    // With FMax 100, typing '9' after "99" makes 999: the range message shows, and the text
    // becomes "100", selected.
    if (value < FMin || value > FMax) {
        ShowRangeError();
        ShowFormatted(value < FMin ? FMin : FMax);
        selectAll();
        return false;
    }
    return true;
}
