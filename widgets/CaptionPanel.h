#pragma once

// A raised frame with a caption and an optional two-colour gradient: the look of the work-area
// panel, without its data binding, for windows that only need the strip (the launcher's title).

#include "widgets/DelphiColor.h"
#include "widgets/Gradient.h"

#include <QFrame>
#include <QString>

class TCaptionPanel : public QFrame {
    Q_OBJECT

public:
    explicit TCaptionPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& Value);
    // Horizontal part only: Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment Value);
    TColor Color() const { return m_color; }
    void SetColor(TColor Value);
    int BevelWidth() const { return lineWidth(); }
    void SetBevelWidth(int Value) { setLineWidth(Value); }
    bool TabFillGradient() const { return FGradientFill; }
    void SetTabFillGradient(bool Value);
    TGradientStyle CurGradientStyle() const { return FGradientStyle; }
    void SetCurGradientStyle(TGradientStyle Value);
    TColor GradientMicColor() const { return FColor; }
    void SetGradientMicColor(TColor Value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FGradientFill = false;
    TGradientStyle FGradientStyle = gsHorizontal;
    TColor FColor = clWhite;
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    TColor m_color = clBtnFace;
};
