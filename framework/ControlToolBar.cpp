/*
 * Keeps one checkable button per open screen in a fixed-height bar, with an arrow button at each
 * end that scrolls the row when it is wider than the bar. wf_MenuButton_Create appends a button
 * and lays out the tail that fits. Clicking a button shows its screen and hides the main window's
 * "LV" list. A close-zone click or the pop-up item goes through wf_PgmControlButton_deleteClick,
 * which drops the entry via wf_ActiveFrmDelete before closing the screen. FControlCaptionList
 * order is the display order, each button's Tag is its 1-based place in it, and layoutFrom and
 * updateArrows work out visibility and arrow states from which entries are shown.
 */
#include "framework/ControlToolBar.h"

#include "shell/Session.h"
#include "widgets/Gradient.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Where the first caption button starts, just right of the 16-pixel-wide left arrow placed at x =
// 2.
constexpr int kFirstX = 18;

// Prefers the global main form and falls back to the bar's top-level window while that is unset.
QWidget* mainWindowOf(const QWidget* bar) {
    return gMainForm ? gMainForm.data() : bar->window();
}

// The main window's "mi_Browser" action, or null when there is no window or no such child; it is
// unchecked when a screen is shown and checked again when the last button goes.
QAction* browserItem(const QWidget* bar) {
    QWidget* main = mainWindowOf(bar);
    return main ? main->findChild<QAction*>(QStringLiteral("mi_Browser")) : nullptr;
}

// Tests isHidden rather than isVisible, so a button laid out as shown counts as shown even while
// the bar itself is not yet on screen.
bool shown(const QWidget* w) {
    return !w->isHidden();
}

} // namespace

// ---- button ----

TControlButton::TControlButton(TControlToolBar* owner) : QToolButton(owner) {
    setAttribute(Qt::WA_TranslucentBackground);
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(8);
    setFont(f);
    // The menu's single item removes this button through the bar that made it.
    fPopUpMenu = new QMenu(this);
    fPopUpMenu->addAction(QStringLiteral("삭 제&"), this,
                          [this, owner] { owner->wf_PgmControlButton_deleteClick(this); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { fPopUpMenu->popup(mapToGlobal(pos)); });
}

// A strip near the right edge without the top and bottom pixel rows; on a 60-pixel-wide button x
// from 44 to 58 counts.
bool TControlButton::inCloseZone(const QPoint& pos) const {
    return pos.x() >= width() - 16 && pos.x() <= width() - 2 && pos.y() >= 1 &&
           pos.y() <= height() - 2;
}

void TControlButton::mousePressEvent(QMouseEvent* event) {
    QToolButton::mousePressEvent(event);
    // Only remembers where the press began; the release must also land in the zone, so a press
    // released elsewhere closes nothing.
    fCloseClick = event->button() == Qt::LeftButton && inCloseZone(event->position().toPoint());
}

void TControlButton::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler emits clicked; should the slots it reaches delete the button, the pointer
    // turns null and the method stops before touching its members.
    QPointer<TControlButton> self(this);
    QToolButton::mouseReleaseEvent(event);
    if (!self) return;
    const bool close = fCloseClick && inCloseZone(event->position().toPoint());
    fCloseClick = false;
    if (!close) return;
    if (auto* bar = qobject_cast<TControlToolBar*>(parentWidget()))
        bar->wf_PgmControlButton_deleteClick(this);
}

// ---- bar ----

TControlToolBar::TControlToolBar(QWidget* owner) : QFrame(owner) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(BevelWidth);
    setFixedHeight(25);
    // Exclusive, so checking a new or activated button unchecks all the others.
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    fControlTag = 0;
    wf_directionKeyMake();
}

TControlToolBar::~TControlToolBar() = default;

// Each of the three setters repaints only when the value really changes.
void TControlToolBar::setGradientMicColor(TColor value) {
    if (value == m_gradientMicColor) return;
    m_gradientMicColor = value;
    update();
}

void TControlToolBar::setTabFillGradient(bool value) {
    if (value == m_tabFillGradient) return;
    m_tabFillGradient = value;
    update();
}

void TControlToolBar::setCurGradientStyle(TGradientStyle value) {
    if (value == m_curGradientStyle) return;
    m_curGradientStyle = value;
    update();
}

// Both arrows start disabled; wf_MenuButton_Create and updateArrows enable them once buttons
// overflow.
void TControlToolBar::wf_directionKeyMake() {
    QFont f(QStringLiteral("굴림체"));
    f.setPointSize(9);
    const auto make = [&](const QString& caption) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setFont(f);
        b->setStyleSheet(QStringLiteral("color: blue;"));
        b->setText(caption);
        b->setEnabled(false);
        // The arrow passes itself as sender so wf_SpeedButton_Click can tell left from right.
        connect(b, &QToolButton::clicked, this, [this, b] { wf_SpeedButton_Click(b); });
        return b;
    };
    fLeftButton = make(QStringLiteral("◀"));
    fRightButton = make(QStringLiteral("▶"));
    // A null event places the arrows once at construction; resizeEvent then skips the base
    // handler.
    resizeEvent(nullptr);
}

void TControlToolBar::resizeEvent(QResizeEvent* event) {
    if (event) QFrame::resizeEvent(event);
    // Guards calls made before both arrows exist.
    if (!fLeftButton || !fRightButton) return;
    fLeftButton->setGeometry(2, 4, 16, height() - 8);
    fRightButton->setGeometry(width() - 18, 4, 16, height() - 8);
    // After every resize the buttons are laid out again from the first one.
    wf_SpeedButton_Click(nullptr);
}

void TControlToolBar::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!m_tabFillGradient) return;
    QPainter p(this);
    const int inset = BevelWidth * 2;
    // The inside inset by twice the bevel; with BevelWidth 1 a 25-pixel-high bar gets a 21-pixel
    // band.
    const QRect r = rect().adjusted(inset, inset, -inset, -inset);
    DrawGradient(p, r, ToTColor(palette().color(QPalette::Window)), m_gradientMicColor,
                 m_curGradientStyle);
    const QString caption = windowTitle();
    if (!caption.isEmpty())
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, caption);
}

void TControlToolBar::wf_MenuButton_Create(QWidget* aFrm, int aBevelWidth) {
    int x = kFirstX;
    // A new button goes right of the last entry's right edge, or at kFirstX with the counter reset
    // when the list is empty.
    if (FControlCaptionList.isEmpty())
        fControlTag = 0;
    else
        x = FControlCaptionList.last()->geometry().right() + 1;

    auto* button = new TControlButton(this);
    button->setAutoRaise(true);
    button->setCheckable(true);
    m_group->addButton(button);
    button->setChecked(true);
    button->FMdiFormCaption = aFrm ? aFrm->windowTitle() : QString();
    const int dash = button->FMdiFormCaption.indexOf('-');
    // The caption is the screen title up to its first '-', and empty when the title has no dash;
    // "LE5103-Orders" gives "LE5103".
    button->setText(dash < 0 ? QString() : button->FMdiFormCaption.left(dash));
    button->setIcon(QIcon(FImage));
    button->setToolButtonStyle(FImage.isNull() ? Qt::ToolButtonTextOnly
                                               : Qt::ToolButtonTextBesideIcon);
    button->setLayoutDirection(Qt::RightToLeft); // the glyph right of the text
    button->setFont(font());
    // Text advance plus glyph width plus 8; 40 pixels of text and no image give 48.
    const int width = QFontMetrics(font()).horizontalAdvance(button->text()) + FImage.width() + 8;
    button->setGeometry(x, aBevelWidth * 5, width, contentsRect().height() - aBevelWidth * 5 - 4);
    button->Fform = aFrm;
    connect(button, &QToolButton::clicked, this,
            [this, button] { wf_PgmControlButton_Click(button); });
    // Set before the append, so it equals the new list size.
    button->Tag = int(FControlCaptionList.size()) + 1;
    FControlCaptionList.append(button);
    fControlTag = int(FControlCaptionList.size());
    button->show();

    // From the end: how many buttons fit.
    int w = 36;
    // Starting from 36 pixels kept for the arrows, walks back from the newest; with a 300-wide bar
    // and four 100-wide buttons it stops at i = 1, so buttons 0 and 1 are hidden and 2 and 3 are
    // laid out from 18.
    int i = int(FControlCaptionList.size()) - 1;
    while (i >= 0 && w + FControlCaptionList[i]->width() <= this->width()) {
        w += FControlCaptionList[i]->width();
        --i;
    }
    // When everything fits nothing moves, and the new button keeps its place after the last one.
    if (i < 0) return;
    const int s = i + 1;
    fLeftButton->setEnabled(true);
    for (int k = 0; k < s; ++k)
        FControlCaptionList[k]->hide();
    int left = kFirstX;
    for (int k = s; k < FControlCaptionList.size(); ++k) {
        FControlCaptionList[k]->move(left, FControlCaptionList[k]->y());
        FControlCaptionList[k]->show();
        left += FControlCaptionList[k]->width();
    }
}

void TControlToolBar::removeButton(TControlButton* button) {
    FControlCaptionList.removeOne(button);
    m_group->removeButton(button);
    button->hide();
    button->deleteLater();
}

void TControlToolBar::wf_ActiveFrmDelete(const QString& caption) {
    int removed = -1;
    for (int i = 0; i < FControlCaptionList.size(); ++i) {
        const TControlButton* b = FControlCaptionList[i];
        // Compares the screen's current title, takes the first match only, and never matches a
        // button whose screen is gone.
        if (b->Fform && b->Fform->windowTitle() == caption) {
            removed = i;
            break;
        }
    }
    if (removed >= 0) {
        removeButton(FControlCaptionList[removed]);
        // Tags are renumbered so they stay 1-based positions.
        for (int i = 0; i < FControlCaptionList.size(); ++i)
            FControlCaptionList[i]->Tag = i + 1;
        // With at least two left, the neighbour before the removed one is clicked, or the new
        // first when the first went; removing index 2 of five clicks index 1.
        if (FControlCaptionList.size() > 1)
            FControlCaptionList[removed == 0 ? 0 : removed - 1]->click();
    }
    wf_SpeedButton_Click(nullptr);
    // With no buttons left the arrows go off and the browser item is checked again.
    if (FControlCaptionList.isEmpty()) {
        fLeftButton->setEnabled(false);
        fRightButton->setEnabled(false);
        if (QAction* mi = browserItem(this); mi && !mi->isChecked()) mi->setChecked(true);
    }
    wf_ControlShift(0);
}

void TControlToolBar::wf_ActiveButtonChange(const QString& caption) {
    for (TControlButton* b : FControlCaptionList) {
        // Checks every button whose screen has that title, and clears the style flags of every
        // button's font, matching or not.
        if (b->Fform && b->Fform->windowTitle() == caption) b->setChecked(true);
        QFont f = b->font();
        f.setBold(false);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        b->setFont(f);
    }
}

void TControlToolBar::wf_SpeedButton_Click(QObject* sender) {
    // A null sender lays out again from the first button; each arrow shifts the row by one button.
    if (!sender) {
        if (!FControlCaptionList.isEmpty()) wf_ControlShift(0);
    } else if (sender == fLeftButton) {
        wf_ControlShift(-1);
    } else if (sender == fRightButton) {
        wf_ControlShift(+1);
    }
}

void TControlToolBar::layoutFrom(int first) {
    int x = kFirstX;
    for (int i = 0; i < FControlCaptionList.size(); ++i) {
        TControlButton* b = FControlCaptionList[i];
        if (i < first) {
            b->hide();
            continue;
        }
        // Once one does not fit, every later one is hidden too.
        if (x + b->width() > width()) {
            b->hide();
        } else {
            b->move(x, b->y());
            b->show();
        }
        x += b->width();
    }
    // Left is enabled while the first button is hidden, right while the last is.
    updateArrows();
}

void TControlToolBar::updateArrows() {
    // An empty list leaves the arrows as they are; wf_ActiveFrmDelete turns them off itself.
    if (FControlCaptionList.isEmpty()) return;
    fLeftButton->setEnabled(!shown(FControlCaptionList.first()));
    fRightButton->setEnabled(!shown(FControlCaptionList.last()));
}

void TControlToolBar::wf_ControlShift(int direction) {
    if (FControlCaptionList.isEmpty()) return;
    const int count = int(FControlCaptionList.size());
    // Index of the first shown button, or count when none is shown.
    int f = count;
    for (int i = 0; i < count; ++i)
        if (shown(FControlCaptionList[i])) {
            f = i;
            break;
        }
    // Direction 0 always starts from index 0, so any scroll position is lost; a shift is refused
    // when the end it moves toward is already shown.
    if (direction == 0) {
        layoutFrom(0);
    } else if (direction < 0) {
        if (shown(FControlCaptionList.first())) return;
        layoutFrom(f - 1);
    } else {
        if (shown(FControlCaptionList.last())) return;
        layoutFrom(f + 1);
    }
}

void TControlToolBar::wf_PgmControlButton_Click(TControlButton* button) {
    // A button whose screen has been destroyed does nothing.
    if (!button->Fform) return;
    if (QWidget* main = mainWindowOf(this)) {
        if (auto* lv = main->findChild<QAbstractItemView*>(QStringLiteral("LV"));
            lv && lv->isVisible())
            lv->hide();
        if (QAction* mi = browserItem(this); mi && mi->isChecked()) mi->setChecked(false);
    }
    button->Fform->show();
    // fControlTag records the Tag of the active button.
    fControlTag = button->Tag;
}

void TControlToolBar::wf_PgmControlButton_deleteClick(TControlButton* button) {
    // Taken before wf_ActiveFrmDelete schedules the button's deletion, and the screen is closed
    // only if it still exists.
    QPointer<QWidget> screen = button->Fform;
    wf_ActiveFrmDelete(button->FMdiFormCaption);
    if (screen) screen->close();
}
