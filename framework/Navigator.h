#pragma once

// The navigator bar of a screen: one button per TNickName, enabled by the state of the data shown,
// a press routed to the screen's action, plus the screen-wide current area and data connection.

#include "framework/LibType.h"

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class RemoteConnection;

// Sender is the bar, Button the button pressed.
using ENavClick = std::function<void(QObject* Sender, TNickName Button)>;

// The speed button's style bits; no button of the system carries either.
enum TNavButtonStyleFlag : std::uint8_t { nsAllowTimer = 1u << 0, nsFocusRect = 1u << 1 };
using TNavButtonStyle = std::uint8_t;

// Only gtVert is ever painted, whatever is asked for.
enum TGradType : std::uint8_t { gtVert, gtHorz, gtVertCenter, gtHorzCenter };

// Where a speed button puts its picture beside the caption.
enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A rounded button with a vertical shade, drawn by hand.
class TGradRoundBtn : public QAbstractButton {
    Q_OBJECT

public:
    explicit TGradRoundBtn(QWidget* parent = nullptr);

    QColor BeginColor() const { return m_beginColor; }
    void SetBeginColor(const QColor& c) { setAndRepaint(m_beginColor, c); }
    QColor EndColor() const { return m_endColor; }
    void SetEndColor(const QColor& c) { setAndRepaint(m_endColor, c); }
    QColor MouseInBeginColor() const { return m_mouseInBeginColor; }
    void SetMouseInBeginColor(const QColor& c) { setAndRepaint(m_mouseInBeginColor, c); }
    QColor MouseInEndColor() const { return m_mouseInEndColor; }
    void SetMouseInEndColor(const QColor& c) { setAndRepaint(m_mouseInEndColor, c); }
    QColor HighLightLineColor() const { return m_highLightLineColor; }
    void SetHighLightLineColor(const QColor& c) { setAndRepaint(m_highLightLineColor, c); }
    QColor ShadowLineColor() const { return m_shadowLineColor; }
    void SetShadowLineColor(const QColor& c) { setAndRepaint(m_shadowLineColor, c); }

    TGradType GradType() const { return gtVert; }
    void SetGradType(TGradType) {}

    int RoundDegree() const { return m_roundDegree; }
    void SetRoundDegree(int value); // 0 to 10; anything else is ignored

    int TextOffSetX() const { return m_textOffSetX; }
    void SetTextOffSetX(int value) { setAndRepaint(m_textOffSetX, value); }

    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value) { setAndRepaint(m_imageIndex, value); }

    // A copy of the picture; its top-left pixel's colour is drawn transparent. A null pixmap
    // removes it.
    const QPixmap& Bitmap() const { return m_bitmap; }
    void SetBitmap(const QPixmap& bitmap);

    std::function<void(QObject* Sender)> OnMouseEnter;
    std::function<void(QObject* Sender)> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    template <typename T> void setAndRepaint(T& field, const T& value) {
        field = value;
        update();
    }

    QColor m_beginColor{0xFF, 0xFF, 0xFF};
    QColor m_endColor{0xC5, 0xC5, 0xC5};
    QColor m_mouseInBeginColor{0xFF, 0xFF, 0xFF};
    QColor m_mouseInEndColor{0x95, 0x95, 0x95};
    QColor m_highLightLineColor{Qt::white};
    QColor m_shadowLineColor{0x80, 0x80, 0x80};
    int m_roundDegree = 3;
    int m_textOffSetX = 0;
    int m_imageIndex = -1;
    QPixmap m_bitmap;
    bool m_mouseOver = false;
    bool m_pressed = false;
};

// The bar's button of kind 1: a flat-able speed button that never takes the focus.
class TNavButton : public QToolButton {
    Q_OBJECT

public:
    TNavButton(TNickName index, QWidget* parent);
    TNickName FIndex;
    TNavButtonStyle FNavStyle = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The bar's button of kind 2.
class TMavButton : public TGradRoundBtn {
    Q_OBJECT

public:
    TMavButton(TNickName index, QWidget* parent);
    TNickName FIndex;
};

class TkcNavigator : public QFrame {
    Q_OBJECT

public:
    explicit TkcNavigator(QWidget* parent = nullptr);
    ~TkcNavigator() override;

    static constexpr int kButtonCount = EnumMemberCount<TNickName>;

    // Stores db as the data connection; false, with the plain message "Datasource가 Nil입니다.",
    // when there is none, and with "Connection Error" when it is not open.
    bool Init(RemoteConnection* db);

    // Enables or disables every visible button by its bit; hidden buttons keep their state.
    void EnableButton(TEnableSet EnableSet);
    // The enabled buttons, hidden ones included.
    TEnableSet GetEnableSet() const;

    // Storing a state re-enables the buttons: browsing offers find, new, delete, print and close,
    // editing and inserting offer save and cancel; any other value is only stored.
    void SetCurStateMode(TStateMode smMode);
    TStateMode GetCurStateMode() const { return m_curStateMode; }
    // The role of the area entered last; only stored.
    void SetCurAreaMode(TAreaMode amMode) { m_curAreaMode = amMode; }
    TAreaMode GetCurAreaMode() const { return m_curAreaMode; }

    TButtonSet VisibleButtons() const { return m_visibleButtons; }
    // Shows the buttons of the set and makes the bar exactly as wide as they need.
    void SetVisibleButtons(TButtonSet buttons);

    void SetBtnCaption(TNickName btn, const QString& strCap);
    QString BtnCaption(TNickName btn) const;
    void SetCurButtonCaptionMode(TCurButtonCaptionMode mode);
    TCurButtonCaptionMode getCurButtonCaptionMode() const { return m_captionMode; }
    void InitCurButtonCaption();

    int NBtnWidth() const { return m_nBtnWidth; }
    void SetNBtnWidth(int width);
    int GetBtnw() const { return m_nBtnWidth; }

    // 1: speed buttons, 2: round buttons; other values are refused with a message.
    int DisType() const { return m_disType; }
    void SetDisType(int value);

    bool Flat() const { return m_flat; }
    void SetFlat(bool value);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout value);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool value);

    QColor FirstBtnColor() const { return m_firstBtnColor; }
    void SetFirstBtnColor(const QColor& c) { m_firstBtnColor = c; }
    QColor EndBtnColor() const { return m_endBtnColor; }
    void SetEndBtnColor(const QColor& c) { m_endBtnColor = c; }
    QColor MouseInBeginColor() const { return m_mouseInBeginColor; }
    void SetMouseInBeginColor(const QColor& c) { m_mouseInBeginColor = c; }
    QColor MouseInEndColor() const { return m_mouseInEndColor; }
    void SetMouseInEndColor(const QColor& c) { m_mouseInEndColor = c; }

    // Stored with the bar; none of them changes its painting.
    QColor GradientMicColor() const { return m_gradientMicColor; }
    void SetColor(const QColor& c);
    TGradientStyle getGradientStyle() const { return m_gradientStyle; }
    void SetGradientStyle(TGradientStyle style);
    TGradientFillapply GetGradientFill() const { return m_gradientFill; }
    void SetGradientFill(TGradientFillapply fill);
    QLabel* BgImage() const { return m_bgImage; }
    void SetBgImage(QLabel* image) { m_bgImage = image; }
    bool ConfirmDelete() const { return m_confirmDelete; }
    void SetConfirmDelete(bool value) { m_confirmDelete = value; }

    // The connection the screen's areas and grids run their statements on.
    RemoteConnection* DataSource() const { return m_dataSource; }
    void SetDataSource(RemoteConnection* db) { m_dataSource = db; }

    // The button of a member, of whichever kind the bar has now.
    QAbstractButton* Button(TNickName btn) const { return m_buttons[btn]; }
    TNickName FocusedButton() const { return m_focusedButton; }

    // A press: nothing while the screen's ActionMayStart refuses it; else BeforeAction, then
    // OnClick. Without an OnClick the press goes to the CAClick of the screen the bar sits on.
    virtual void BtnClick(TNickName Index);

    ENavClick BeforeAction;
    ENavClick OnClick;

    QSize sizeHint() const override { return m_naturalSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void CreateButtons();
    void ArrangeButtons();
    void ButtonMouseDown(TNickName index);
    void MoveFocusedButton(int step);
    QPixmap LoadGlyph(TNickName index) const;
    void applyLayout(TNavButton* button) const;

    std::array<QPointer<QAbstractButton>, kButtonCount> m_buttons{};
    int m_nBtnWidth = 100;
    QColor m_firstBtnColor{0xFF, 0xFF, 0xFF};
    QColor m_endBtnColor{0xC5, 0xC5, 0xC5};
    QColor m_mouseInBeginColor{0xFF, 0xFF, 0xFF};
    QColor m_mouseInEndColor{0x95, 0x95, 0x95};
    QColor m_gradientMicColor{0xFF, 0xFF, 0xFF};
    TGradientFillapply m_gradientFill = gfNone;
    TCurButtonCaptionMode m_captionMode = bmKorea;
    TGradientStyle m_gradientStyle = gsHorizontal;
    QLabel* m_bgImage = nullptr;
    TAreaMode m_curAreaMode = amSA;
    TStateMode m_curStateMode = smBrowse;
    TButtonSet m_visibleButtons = DefaultVisibleButtons;
    RemoteConnection* m_dataSource = nullptr;
    bool m_flat = false;
    int m_disType = 1;
    TButtonLayout m_layout = blGlyphLeft;
    bool m_confirmDelete = true;
    bool m_tabStop = false;
    TNickName m_focusedButton = FindB;
    QSize m_naturalSize{750, 40};
    bool m_arranging = false;
};
