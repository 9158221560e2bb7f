#pragma once

// The printer settings screen: the settings dialog's order-sheet and label registrations as a
// screen of its own, with a bar of label printer models above them that lights the model of
// the chosen printer and offers its driver for download.

#include "waybill/PR000W.h"

#include <QList>
#include <QPixmap>
#include <QUrl>

#include <functional>

class QToolButton;

class TfPR0001 : public TfPR000W {
    Q_OBJECT

public:
    explicit TfPR0001(QWidget* owner = nullptr);
    ~TfPR0001() override;

    // TB1 .. TB9 at 0 .. 8.
    QList<QToolButton*> TB;
    // The nine model pictures, then their highlighted variants (index + 9).
    QList<QPixmap> ImageList1;
    // The picture index each button shows now.
    int ImageIndex(int button) const { return m_imageIndex.value(button - 1, -1); }

    // Opens a driver's address in the desktop's browser; replaceable where there is no desktop.
    std::function<bool(const QUrl&)> OpenUrl;

    void wf_PrintForm_Find() override;
    // Any model button: refusals first, then the button's offer.
    void TB8Click(int button);
    void wf_toolClick(int button);

private:
    void Highlight(const QList<int>& buttons);
    QList<int> m_imageIndex;
};
