/*
 * Shows, in a small dialog, the waybill numbers kept in one day's history file, listed in a
 * single-column grid. The date edit and the search button re-list for the chosen day, and showing
 * the form lists today. Double-click or Enter on the grid closes the dialog with OK only when rows
 * exist, and the caller then reads the chosen number through SelectedNumber.
 */
#include "tracking/LI5126W.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/ListColumns.h"
#include "shell/MsgDlg.h"
#include "shell/QuickSearch.h"
#include "tracking/FieldRows.h"
#include "tracking/LI5126.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

// The search area is laid out first and may widen; the window then takes its width so the grid
// built below spans the same width.
TfLI5126W::TfLI5126W(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLI5126W"));
    setWindowTitle(QStringLiteral("[LI5126W]-운송장번호 검색"));
    setWindowFlag(Qt::Dialog);
    Tag = 1;
    resize(260, 320);

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 0, 260, 36);
    ADDDAT_SA = calEdit(
        SA, QStringLiteral("ADDDAT"), QStringLiteral("일자"),
        {.name = QStringLiteral("ADDDAT_SA"), .at = QRect(6, 7, 110, 21), .transaction = ttNone});
    BitBtn1 = new QPushButton(QStringLiteral("검  색"), SA);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(124, 5, 80, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    PlaceFieldRows({{{ADDDAT_SA->AttrLabel(), {ADDDAT_SA}}, {nullptr, {BitBtn1}}}}, 6, 7);
    // The date's title comes first; the list and the popup widen with the area.
    SA->resize(std::max(SA->width(), RightmostEdge(SA) + 6), SA->height());
    resize(SA->width(), height());
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    SA->init(m_saAttr);

    grd = new TktGrid(this);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 38, width(), 282);
    m_gridCols.add(listColumn({"운송장번호", "DUNCDE", 220}));
    m_gridAttr.ParentArea = SA;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etNone;
    grd->init(&m_gridAttr, &m_gridCols);
    // The filter catches Enter on the grid; see eventFilter.
    grd->installEventFilter(this);
    connect(grd, &QAbstractItemView::doubleClicked, this, [this] { TakeRow(); });
}

TfLI5126W::~TfLI5126W() = default;

void TfLI5126W::FormShow() {
    TSuperForm::FormShow();
    const QDate today = QDate::currentDate();
    // The date is stored as yyyyMMdd, the same format BitBtn1Click parses back.
    ADDDAT_SA->SetStoredValue(today.toString(QStringLiteral("yyyyMMdd")));
    wf_display(today);
}

void TfLI5126W::BitBtn1Click() {
    // Text that does not parse as yyyyMMdd gives an invalid date, and wf_display then empties the
    // list.
    wf_display(QDate::fromString(ADDDAT_SA->StoredValue(), QStringLiteral("yyyyMMdd")));
}

void TfLI5126W::wf_display(const QDate& day) {
    // A missing or unreadable file lists what could be read: nothing, at worst.
    const QStringList numbers =
        day.isValid() ? ReadDayWaybillHistory(TfLI5126::wf_HistoryFile(day)) : QStringList();
    if (numbers.isEmpty()) {
        grd->ClearAll();
        grd->viewport()->update();
        return;
    }
    grd->ClearAllTextArray();
    // Row 0 is written straight after the clear; each later number first gets a new row.
    for (int row = 0; row < numbers.size(); ++row) {
        if (row > 0) grd->NewRowTextArray();
        grd->SetCellOfTextArray(numbers[row], 0, row);
    }
    grd->SelectFromSelf();
    grd->viewport()->update();
}

QString TfLI5126W::SelectedNumber() const {
    // CurrentDataRow counts from 1, so row 1 reads index 0; any row outside the records gives an
    // empty string.
    const int row = grd->CurrentDataRow - 1;
    if (grd->RecordCount() <= 0 || row < 0 || row >= grd->RecordCount()) return QString();
    return grd->GetCellOfTextArray(0, row).toString();
}

void TfLI5126W::TakeRow() {
    if (grd->RecordCount() > 0) SetModalResult(mrOk);
}

bool TfLI5126W::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes the key, so the grid never handles Return or Enter itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TakeRow();
            return true;
        }
    }
    return TSuperForm::eventFilter(watched, event);
}
