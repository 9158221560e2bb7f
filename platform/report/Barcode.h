#pragma once

// The barcodes of the layouts, encoded by zint and drawn as filled bars.

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

enum class BarcodeKind { Code128, Interleaved2of5, Code39Extended };

// A linear symbol as the widths of its bars and spaces, alternating from the first bar, in units
// of the narrow module. No quiet zone and no readable line.
class BarcodeSymbol {
public:
    // Code 128 takes set B, which gives the digits and capitals of set A the same width and
    // data. wideRatio re-spaces Interleaved 2 of 5 (zint draws 3:1); 0 keeps zint's ratio. Data
    // the symbology cannot encode gives an empty symbol.
    static BarcodeSymbol encode(BarcodeKind kind, const QString& data, double wideRatio = 0);

    bool isEmpty() const { return m_runs.isEmpty(); }
    double width() const { return m_width; }
    const QList<double>& runs() const { return m_runs; }

    // The bars across the box (device units) and from its top to its bottom. Below 600 dpi a
    // narrow module is a whole number of dots and bars start on whole dots, the symbol as wide
    // as fits the box and centred in it; from 600 dpi on it fills the box exactly.
    void paint(QPainter& painter, const QRectF& box, double dpi) const;

private:
    QList<double> m_runs;
    double m_width = 0;
};
