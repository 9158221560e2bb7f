#pragma once

// The launcher's progress bar: a bordered bar filled with a vertical gradient up to its
// position, with the percentage written across it.

#include "widgets/DelphiColor.h"

#include <QWidget>

class TRbProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit TRbProgressBar(QWidget* parent = nullptr);

    int Position() const { return m_position; }
    void SetPosition(int Value); // kept within Min..Max
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetRange(int Min, int Max);
    int Step() const { return m_step; }
    void SetStep(int Value) { m_step = Value; }
    void StepIt() { SetPosition(m_position + m_step); }
    // The text shown: the position as a percent of the range.
    QString PercentText() const;

    TColor BarColorFrom = RgbToColor(126, 151, 182);
    TColor BarColorTo = RgbToColor(201, 210, 224);
    TColor BorderColor = clGray;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_step = 1;
};
