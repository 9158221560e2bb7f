#include "framework/edits/KcEdits.h"

#include "framework/SuperForm.h"
#include "framework/edits/TextFit.h"
#include "shell/Session.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QValidator>

#include <cmath>

TkcAreaLink* AreaLinkOf(QObject* area) {
    return dynamic_cast<TkcAreaLink*>(area);
}

TkcBoundEdit* BoundEditOf(QObject* object) {
    return dynamic_cast<TkcBoundEdit*>(object);
}

bool IsKeyControl(QObject* object) {
    const TkcBoundEdit* edit = BoundEditOf(object);
    return edit != nullptr && edit->IsKeyControl();
}

namespace {

// Shows and hides a title label with its edit, so a screen that hides a field hides its title.
class TitleFollower : public QObject {
public:
    TitleFollower(QWidget* edit, QWidget* label) : QObject(label), m_label(label) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            m_label->setVisible(event->type() == QEvent::ShowToParent);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_label;
};

} // namespace

void PlaceTitleLabel(QWidget* edit, QWidget* label, const QString& title) {
    if (edit == nullptr || label == nullptr || title.isEmpty()) return;
    if (auto* kcLabel = qobject_cast<TkcLabel*>(label))
        kcLabel->SetCaption(title.trimmed());
    else if (auto* plain = qobject_cast<QLabel*>(label))
        plain->setText(title.trimmed());
    const int width = label->width() + std::max(TextFit::missingWidth(label), 0);
    // Halves go to the even neighbour (banker's rounding), so titles sit where screens expect.
    const int offset = static_cast<int>(std::nearbyint((edit->height() - label->height()) / 2.0));
    label->setGeometry(edit->x() - width - 10, edit->y() + offset, width, edit->height());
    label->lower();
    if (label->findChild<TitleFollower*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new TitleFollower(edit, label);
    if (edit->testAttribute(Qt::WA_WState_ExplicitShowHide) && edit->isHidden()) label->hide();
}

namespace {

// A line edit takes back an edit the validator calls invalid, but keeps what setText gives it.
class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(int length, QObject* parent) : QValidator(parent), m_length(length) {}
    State validate(QString& input, int& /*pos*/) const override {
        return input.size() > m_length ? Invalid : Acceptable;
    }

private:
    int m_length;
};

} // namespace

void LimitTypedLength(QLineEdit* edit, int length) {
    edit->setValidator(new TypedLengthValidator(length, edit));
}

// ---------------------------------------------------------------------------------------------

bool TkcEditState::TakesFocusIn(const QFocusEvent* /*event*/) {
    // Coming back to the window, or from a menu, is no entry; nor is a refused exit.
    if (m_entered) return false;
    m_entered = true;
    return true;
}

bool TkcEditState::TakesFocusOut(const QFocusEvent* event) {
    if (!m_entered) return false;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    m_entered = false;
    return true;
}

void TkcEditState::EnterSteps(QLineEdit& edit, const TNotifyEvent& onEnter) {
    if (onEnter) onEnter(&edit);
    if (AppEnv != nullptr && AppEnv->EditEnv) SetColor(edit, AppEnv->EditEnv->FocusColor);
    ShowStatusMsg(edit.toolTip(), false);
    FIsLoading = false;
    gKeyHandled = false;
}

void TkcEditState::ExitSteps(QLineEdit& edit, const TNotifyEvent& onExit) {
    bool valid = true;
    if (fCheckValidation && fValidEvent) fValidEvent(valid);
    SetColor(edit, valid ? DefaultEditColor() : InvalidEditColor());
    if (onExit) onExit(&edit);
}

void TkcEditState::SetColor(QLineEdit& edit, TColor color) {
    m_color = color;
    const QColor painted = ToQColor(color);
    if (!painted.isValid()) return;
    QPalette pal = edit.palette();
    pal.setColor(QPalette::Base, painted);
    edit.setPalette(pal);
}

void TkcEditState::MarkAreaChanged() {
    TkcAreaLink* area = AreaLinkOf(fParentArea);
    if (area == nullptr || area->GetDeleBool()) return;
    fChangeParentDirty = true;
    area->SetDirty(true);
    if (area->GetCurStateMode() == smBrowse) area->SetCurStateMode(smEdit);
}

bool TkcEditState::RunKeyDown(QObject* sender, QKeyEvent* event, const TKeyDownEvent& hook) {
    if (!hook) return false;
    int key = event->key();
    hook(sender, key, event->modifiers());
    if (key != 0) return false;
    event->accept();
    return true;
}

QChar TkcEditState::RunKeyPress(QObject* sender, QChar key, const TKeyPressEvent& hook) {
    if (hook) hook(sender, key);
    return key;
}

// ---------------------------------------------------------------------------------------------

namespace {

// A text the box cannot show whole shows from its first character while the box is not typed
// in, whatever left its cursor elsewhere: a new text, the same text written again (the line edit
// then moves its cursor to the end and reports no change), or a box made narrower than its text,
// as one laid out or shown after its text was written.
void showStart(QLineEdit& edit) {
    if (!edit.hasFocus() && edit.cursorPosition() != 0 && TextFit::cutsText(&edit))
        edit.setCursorPosition(0);
}

// A text the program writes, or the user leaves, shows from its first character; a code, a number
// or a date also whole where the box has room to grow.
void showWhole(QLineEdit& edit) {
    if (edit.isVisible()) TextFit::fit(&edit);
    showStart(edit);
}

} // namespace

TkcLineEdit::TkcLineEdit(QWidget* parent) : QLineEdit(parent) {
    setFont(QFont(QStringLiteral("MS Sans Serif"), 11));
    resize(width(), 21);
    connect(this, &QLineEdit::textChanged, this, [this] {
        showWhole(*this);
        Change();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { showStart(*this); });
}

void TkcLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    showStart(*this);
}

void TkcLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // The line edit scrolls on from where its last paint left the text. A box left before any
    // paint after a long text it was scrolled along (typed to its end) was written over with a
    // shorter one is painted at the new text's end, its cursor at the start notwithstanding; a
    // second pass brings the start back. So a box not typed in that cuts its text paints twice.
    if (!hasFocus() && cursorPosition() == 0 && TextFit::cutsText(this))
        QLineEdit::paintEvent(event);
}

void TkcLineEdit::Change() {
    RaiseChange();
}

void TkcLineEdit::RaiseChange() {
    if (OnChange) OnChange(this);
}

void TkcLineEdit::DoEnter() {
    m_core.EnterSteps(*this, OnEnter);
}

void TkcLineEdit::DoExit() {
    m_core.ExitSteps(*this, OnExit);
}

void TkcLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!FormOpening(this) && m_core.TakesFocusIn(event)) DoEnter();
}

void TkcLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        showWhole(*this);
    if (!FormOpening(this) && !FocusLeftForm(this) && m_core.TakesFocusOut(event)) DoExit();
}

void TkcLineEdit::keyPressEvent(QKeyEvent* event) {
    TypeKey(event);
}

bool TkcLineEdit::TypeKey(QKeyEvent* event) {
    if (TkcEditState::RunKeyDown(this, event, OnKeyDown)) return false;
    const QString typed = event->text();
    if (typed.size() != 1 || !OnKeyPress) {
        QLineEdit::keyPressEvent(event);
        return true;
    }
    const QChar key = TkcEditState::RunKeyPress(this, typed.front(), OnKeyPress);
    if (key.isNull()) {
        event->accept();
        return false;
    }
    if (key == typed.front()) {
        QLineEdit::keyPressEvent(event);
        return true;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
    return false;
}

void TkcLineEdit::TrackChange(bool unchanged, TFieldType fieldType) {
    if (!hasFocus() || m_core.FIsLoading) return;
    if (unchanged) {
        RaiseChange();
        return;
    }
    if (fieldType == ftPrimaryKey) {
        TkcAreaLink* area = AreaLinkOf(ParentArea());
        if (area == nullptr || area->AreaKind() != TkcAreaKind::Panel ||
            !area->SetAreaModeChange(this))
            RaiseChange();
        return;
    }
    m_core.fDirty = true;
    m_core.MarkAreaChanged();
    RaiseChange();
}

TkcCustomEdit::TkcCustomEdit(QWidget* parent) : TkcLineEdit(parent) {}

// ---------------------------------------------------------------------------------------------

TkcEdit::TkcEdit(QWidget* parent) : TkcEditBase(parent) {}

TkcEdit::~TkcEdit() = default;

bool TkcEdit::Init(const TkcEditAttr& attr) {
    auto copy = std::make_unique<TkcEditAttr>(attr);
    copy->Index = 0; // the screen's own number stays with the screen
    return Bind(std::move(copy), [this] { return CheckAttribute(); });
}

bool TkcEdit::AttrIsValueClearCheck() const {
    return !m_attr || m_attr->IsValueClearCheck;
}

void TkcEdit::Change() {
    // Only what the user types into the entered edit counts; text set from code does not.
    if (m_attr == nullptr || !hasFocus() || m_core.FIsLoading) return;
    if (text() == FPriviousValue || !m_attr->IsModeChange) {
        RaiseChange();
        return;
    }
    if (m_attr->FieldType == ftPrimaryKey) {
        TkcAreaLink* area = AreaLinkOf(ParentArea());
        if (area == nullptr || area->AreaKind() != TkcAreaKind::Panel ||
            area->SetAreaModeChange(this))
            RaiseChange();
        return;
    }
    // A double quote would break the statements built from this text; the full-width one is
    // what the server keeps. Writing it runs this handler once more for the new text.
    constexpr QChar kAsciiQuote(u'"');
    constexpr QChar kWideQuote(u'\uFF02');
    if (text().contains(kAsciiQuote)) {
        const int pos = cursorPosition();
        QString rewritten = text();
        rewritten.replace(kAsciiQuote, kWideQuote);
        setText(rewritten);
        setCursorPosition(pos);
    }
    m_core.fDirty = true;
    m_core.MarkAreaChanged();
    RaiseChange();
}
