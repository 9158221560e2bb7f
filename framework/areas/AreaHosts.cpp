/*
 * Gives the scroll box and the group box their work-area behaviour on top of the shared core. In
 * the scroll box the edits sit on a separate body widget, which passes each area call (dirty flag,
 * state, mode change, navigator) on to its box and sizes itself to its children so that the scroll
 * area can reach them. The group box is its own body and adds a window colour and an optional
 * gradient fill under its frame.
 */
#include "framework/areas/AreaHosts.h"

#include "widgets/Gradient.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>

// ---- scroll box ----

TkcScrollBody::TkcScrollBody(TkcScrollBox* box) : QWidget(box), m_box(box) {}

bool TkcScrollBody::GetDeleBool() const {
    return m_box->GetDeleBool();
}

void TkcScrollBody::SetDirty(bool Value) {
    m_box->SetDirty(Value);
}

TStateMode TkcScrollBody::GetCurStateMode() {
    return m_box->GetCurStateMode();
}

void TkcScrollBody::SetCurStateMode(TStateMode smMode) {
    m_box->SetCurStateMode(smMode);
}

bool TkcScrollBody::SetAreaModeChange(QObject* Control) {
    return m_box->SetAreaModeChange(Control);
}

TkcNavigator* TkcScrollBody::GetNavigator() const {
    return m_box->GetNavigator();
}

QSize TkcScrollBody::sizeHint() const {
    const QRect used = childrenRect();
    // The children's extent plus a 4-pixel margin: an edit ending at x 299 and y 149 gives 303 by
    // 153, and a negative size is clamped to 0.
    return QSize(used.right() + 4, used.bottom() + 4).expandedTo(QSize(0, 0));
}

QSize TkcScrollBody::minimumSizeHint() const {
    // Equal to the size hint, so that the resizable scroll area scrolls instead of squeezing the
    // body below its edits.
    return sizeHint();
}

bool TkcScrollBody::event(QEvent* event) {
    // A new edit may reach past the scrolled range.
    if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildRemoved)
        updateGeometry();
    return QWidget::event(event);
}

TkcScrollBox::TkcScrollBox(QWidget* parent)
    : QScrollArea(parent), TkcWorkAreaCore(this, new TkcScrollBody(this), TkcAreaKind::ScrollBox) {
    // The core was given the body as its area body; the cast recovers its type for Body().
    m_body = static_cast<TkcScrollBody*>(AreaBody());
    setWidget(m_body);
    setWidgetResizable(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

TkcScrollBox::~TkcScrollBox() = default;

// ---- group box ----

TkcGroupBox::TkcGroupBox(QWidget* parent)
    : QGroupBox(parent), TkcWorkAreaCore(this, this, TkcAreaKind::GroupBox) {
    SetColor(m_color);
}

TkcGroupBox::~TkcGroupBox() = default;

void TkcGroupBox::NewRecordKeysReady() {
    if (QWidget* first = GetFirstPrimaryObject()) first->setFocus();
}

void TkcGroupBox::DoEnter() {
    TkcWorkAreaCore::DoEnter();
    if (Activated()) SetCurStateMode(smBrowse);
}

void TkcGroupBox::SetColor(TColor Value) {
    m_color = Value;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(Value));
    setPalette(pal);
    update();
}

void TkcGroupBox::SetTabFillGradient(bool Value) {
    FGradientFill = Value;
    update();
}

void TkcGroupBox::SetCurGradientStyle(TGradientStyle Value) {
    FGradientStyle = Value;
    update();
}

void TkcGroupBox::SetGradientMicColor(TColor Value) {
    FColor = Value;
    update();
}

void TkcGroupBox::paintEvent(QPaintEvent* event) {
    if (FGradientFill) {
        // The fill first; the frame and caption are drawn over it.
        QPainter painter(this);
        DrawGradient(painter, rect().adjusted(2, 2, -2, -2), m_color, FColor, FGradientStyle);
    }
    QGroupBox::paintEvent(event);
}
