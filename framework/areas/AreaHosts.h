#pragma once

// The work area on the two other containers: a scroll box for areas taller than their place and
// a group box with its framed caption. Both are the panel's work area (TkcWorkAreaCore) with only
// their own container and look.

#include "framework/areas/WorkArea.h"

#include <QGroupBox>
#include <QScrollArea>

class TkcScrollBox;

// The scrolled content of a scroll box: the edits are placed on it. It answers the edits for
// its box, so an edit placed here marks and switches the box's record.
class TkcScrollBody : public QWidget, public TkcAreaLink {
    Q_OBJECT

public:
    explicit TkcScrollBody(TkcScrollBox* box);

    TkcScrollBox* Box() const { return m_box; }

    bool GetDeleBool() const override;
    void SetDirty(bool Value) override;
    TStateMode GetCurStateMode() override;
    void SetCurStateMode(TStateMode smMode) override;
    bool SetAreaModeChange(QObject* Control) override;
    TkcNavigator* GetNavigator() const override;
    TkcAreaKind AreaKind() const override { return TkcAreaKind::ScrollBox; }

    // As large as the edits placed on it, so that the box scrolls to every one of them.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    TkcScrollBox* m_box;
};

class TkcScrollBox : public QScrollArea, public TkcWorkAreaCore {
    Q_OBJECT

public:
    explicit TkcScrollBox(QWidget* parent = nullptr);
    ~TkcScrollBox() override;

    // The parent for the area's edits.
    TkcScrollBody* Body() const { return m_body; }

private:
    TkcScrollBody* m_body;
};

class TkcGroupBox : public QGroupBox, public TkcWorkAreaCore {
    Q_OBJECT

public:
    explicit TkcGroupBox(QWidget* parent = nullptr);
    ~TkcGroupBox() override;

    TColor Color() const { return m_color; }
    void SetColor(TColor Value);
    bool TabFillGradient() const { return FGradientFill; }
    void SetTabFillGradient(bool Value);
    TGradientStyle CurGradientStyle() const { return FGradientStyle; }
    void SetCurGradientStyle(TGradientStyle Value);
    TColor GradientMicColor() const { return FColor; }
    void SetGradientMicColor(TColor Value);

protected:
    // Entering the box also puts the screen back to browsing.
    void DoEnter() override;
    // A new record starts on the first key control; the focus comes before smInsert, so
    // entering the box does not undo it.
    void NewRecordKeysReady() override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool FGradientFill = false;
    TGradientStyle FGradientStyle = gsHorizontal;
    TColor FColor = clWhite;
    TColor m_color = clBtnFace;
};
