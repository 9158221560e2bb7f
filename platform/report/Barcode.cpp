/*
 * Turns text into alternating bar and space widths using zint's vector output, then fills those
 * runs as rectangles on a painter. encode sorts zint's rectangles by position and reads the gaps
 * between them as spaces. The runs therefore start and end with a bar, with even indices as bars.
 * paint maps the runs onto a box, either in proportion or on whole printer dots.
 */
#include "platform/report/Barcode.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

int zintSymbology(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Code128:
        return BARCODE_CODE128B;
    case BarcodeKind::Interleaved2of5:
        return BARCODE_C25INTER;
    case BarcodeKind::Code39Extended:
        return BARCODE_EXCODE39;
    }
    return BARCODE_CODE128B;
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

BarcodeSymbol BarcodeSymbol::encode(BarcodeKind kind, const QString& data, double wideRatio) {
    BarcodeSymbol result;
    if (data.isEmpty()) return result;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return result;
    symbol->symbology = zintSymbology(kind);
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    symbol->scale = 0.5f; // one vector unit a module
    const QByteArray utf8 = data.toUtf8();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                        static_cast<int>(utf8.size())) >= ZINT_ERROR)
        return result;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) return result;

    QList<QPair<double, double>> bars; // start, width
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        bars.append({r->x, r->width});
    std::sort(bars.begin(), bars.end());
    // zint draws the wide elements of Interleaved 2 of 5 three modules wide.
    const bool respace = kind == BarcodeKind::Interleaved2of5 && wideRatio > 0;
    // The 1.5 threshold separates narrow elements (width 1) from zint's wide ones (width 3), and
    // gaps pass through it too. With wideRatio 2.5, every wide bar and space becomes 2.5.
    auto scaled = [&](double w) { return respace && w > 1.5 ? wideRatio : w; };
    double end = 0;
    for (const auto& [x, w] : bars) {
        // Each space is the next bar's start minus the previous bar's end. For example, bars at 0
        // width 1 and at 2 width 3 give runs 1, 1, 3.
        if (!result.m_runs.isEmpty()) result.m_runs.append(scaled(x - end));
        result.m_runs.append(scaled(w));
        end = x + w;
    }
    for (double run : std::as_const(result.m_runs))
        result.m_width += run;
    return result;
}

void BarcodeSymbol::paint(QPainter& painter, const QRectF& box, double dpi) const {
    if (isEmpty() || box.width() <= 0) return;
    const QColor ink(Qt::black);
    if (dpi >= 600) {
        const double unit = box.width() / m_width;
        double x = 0;
        for (qsizetype i = 0; i < m_runs.size(); ++i) {
            if (i % 2 == 0)
                painter.fillRect(
                    QRectF(box.left() + x * unit, box.top(), m_runs[i] * unit, box.height()), ink);
            x += m_runs[i];
        }
        return;
    }
    // A printer's dots: every narrow module the same whole number of dots, wide ones rounded.
    auto dotsOf = [this](int module) {
        double total = 0;
        for (double run : m_runs)
            total += std::max(1.0, std::round(run * module));
        return total;
    };
    // Starts from the largest whole module that fits the symbol's width, then shrinks while
    // rounding pushes the total past the box. A module of 1 is kept even if it still overflows.
    int module = std::max(1, static_cast<int>(std::floor(box.width() / m_width)));
    while (module > 1 && dotsOf(module) > box.width())
        --module;
    const double top = std::round(box.top());
    const double height = std::round(box.bottom()) - top;
    // Splits the leftover width evenly on both sides and rounds the start so each bar begins on a
    // whole dot.
    double x = std::round(box.left() + (box.width() - dotsOf(module)) / 2);
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        const double dots = std::max(1.0, std::round(m_runs[i] * module));
        if (i % 2 == 0) painter.fillRect(QRectF(x, top, dots, height), ink);
        x += dots;
    }
}
