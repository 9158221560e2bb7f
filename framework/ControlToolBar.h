#pragma once

// The open-screen tool bar: one button per open screen between two scroll arrows. A button
// shows its screen; its close zone at the right edge, or its pop-up item, closes it. The screen
// base form finds the bar on the main window by the name "fConBar" and calls
// wf_ActiveButtonChange and wf_ActiveFrmDelete by name.

#include "framework/LibType.h"
#include "widgets/DelphiColor.h"

#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

class QButtonGroup;
class QMenu;
class TControlToolBar;

class TControlButton : public QToolButton {
    Q_OBJECT

public:
    explicit TControlButton(TControlToolBar* owner);

    QPointer<QWidget> Fform;  // the screen the button stands for
    QString FMdiFormCaption;  // that screen's caption when the button was made
    QMenu* fPopUpMenu;        // "삭 제&"
    bool fCloseClick = false; // the left button went down in the close zone
    int Tag = 0;              // 1-based position in the bar

    bool inCloseZone(const QPoint& pos) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TControlToolBar : public QFrame {
    Q_OBJECT

public:
    explicit TControlToolBar(QWidget* owner = nullptr);
    ~TControlToolBar() override;

    TColor GradientMicColor() const { return m_gradientMicColor; }
    void setGradientMicColor(TColor value);
    bool TabFillGradient() const { return m_tabFillGradient; }
    void setTabFillGradient(bool value);
    TGradientStyle CurGradientStyle() const { return m_curGradientStyle; }
    void setCurGradientStyle(TGradientStyle value);
    int BevelWidth = 1;

    QToolButton* fLeftButton = nullptr;  // "◀"
    QToolButton* fRightButton = nullptr; // "▶"
    QPixmap FImage;                      // glyph of every new button; none is ever set
    QList<TControlButton*> FControlCaptionList;
    int fControlTag = 0;

    void wf_directionKeyMake();
    void wf_MenuButton_Create(QWidget* aFrm, int aBevelWidth);
    Q_INVOKABLE void wf_ActiveFrmDelete(const QString& caption);
    Q_INVOKABLE void wf_ActiveButtonChange(const QString& caption);
    void wf_SpeedButton_Click(QObject* sender);
    void wf_ControlShift(int direction);
    void wf_PgmControlButton_Click(TControlButton* button);
    void wf_PgmControlButton_deleteClick(TControlButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows the buttons from index first on, from x = 18, hiding those that do not fit.
    void layoutFrom(int first);
    void updateArrows();
    // Frees the button's entry; the button itself goes once its own event is over.
    void removeButton(TControlButton* button);

    TColor m_gradientMicColor = clWhite;
    bool m_tabFillGradient = false;
    TGradientStyle m_curGradientStyle = gsVertical;
    QButtonGroup* m_group;
};
