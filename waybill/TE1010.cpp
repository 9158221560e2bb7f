/*
 * Fills a read-only list of number blocks and colours some of its rows. The constructor builds a
 * navigator with only the Find button, a list-box grid over J110 and a hint label. wf_Find_CA
 * loads m_blocks through NumberStock::Load and copies each block into a grid row. The grid's
 * cell-loaded callback asks RowHighlighted for each row, so the colouring always follows the
 * blocks of the last load. FormShow runs the load once the form is shown.
 */
#include "waybill/TE1010.h"

#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/rules/OutdatedDatabase.h"

#include <QColor>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace {

// $FF8CFF, a light magenta.
const QColor kRunningOut(255, 140, 255);

} // namespace

TfTE1010::TfTE1010(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fTE1010"));
    setWindowTitle(QStringLiteral("송장체번정보"));
    Tag = 1;
    move(0, 0);
    resize(800, 750);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->SetVisibleButtons(TButtonSet{FindB});
    CA->SetCurStateMode(smBrowse);
    kcNavi = CA;
    layout->addWidget(CA, 0, Qt::AlignLeft);

    MG = gridOnlyArea(this, QStringLiteral("MG"), amMG, CA, QStringLiteral("J110"), m_mgAttr,
                      cxGrid2, QStringLiteral("cxGrid2"));
    layout->addWidget(MG, 1);

    // Every column copies these options. No column takes input or joins a transaction, so the grid
    // stays a plain listing.
    const ColumnOptions text{.readOnly = true, .input = itNone, .transaction = ttNone};
    ColumnOptions hidden = text;
    hidden.visible = false;
    ColumnOptions number = text;
    number.align = alRight;
    m_cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40, text));
    // TAKCDE and TAKCD1 are hidden, but they still take a cell index. The cells array in
    // wf_Find_CA must stay in this same order of twelve.
    m_cols.add(gridColumn(QStringLiteral("택배사"), QStringLiteral("TAKCDE"), 70, hidden));
    m_cols.add(gridColumn(QStringLiteral("택배사"), QStringLiteral("TAKNME"), 70, text));
    m_cols.add(gridColumn(QStringLiteral("구분"), QStringLiteral("TAKCD1"), 50, hidden));
    m_cols.add(gridColumn(QStringLiteral("비고"), QStringLiteral("REMARK"), 130, text));
    m_cols.add(gridColumn(QStringLiteral("FROM"), QStringLiteral("FRMNUM"), 100, number));
    m_cols.add(gridColumn(QStringLiteral("TO"), QStringLiteral("TOONUM"), 100, number));
    m_cols.add(gridColumn(QStringLiteral("현재송장"), QStringLiteral("CURNUM"), 100, number));
    m_cols.add(gridColumn(QStringLiteral("잔여송장"), QStringLiteral("JANNUM"), 100, number));
    m_cols.add(gridColumn(QStringLiteral("다음체번 FROM"), QStringLiteral("NXTFRM"), 100, number));
    m_cols.add(gridColumn(QStringLiteral("다음체번TO"), QStringLiteral("NXTTOO"), 100, number));
    m_cols.add(gridColumn(QStringLiteral("제한송장"), QStringLiteral("LITNUM"), 100, number));
    m_gridAttr.ParentArea = MG;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etNone;
    cxGrid2->init(&m_gridAttr, &m_cols);
    // Every cell of a block running out with nothing prepared.
    cxGrid2->OnCellLoaded = [this](QObject*, int, int row, QVariant& value) {
        // The value replaced here is the colour the grid asks for. Rows of blocks that are not
        // highlighted keep the grid's own colour.
        if (RowHighlighted(row)) value = kRunningOut;
    };

    Label1 = new QLabel(
        QStringLiteral("잔여 송장 정보를 확인해 주세요...5만건이하거나 다음 송장체번에 데이타가 "
                       "없는 경우 색인처리를 하였습니다.\r\n"),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
}

TfTE1010::~TfTE1010() = default;

void TfTE1010::FormShow() {
    TSuperForm::FormShow();
    wf_Find_CA();
}

bool TfTE1010::RowHighlighted(int row) const {
    // Grid rows count from 1, and the blocks count from 0. Row 0, or any row past the last block,
    // reads as not highlighted. For example, with 3 blocks, row 3 maps to m_blocks[2] and row 4
    // gives false.
    return row >= 1 && row <= m_blocks.size() && m_blocks.at(row - 1).highlighted;
}

void TfTE1010::wf_Find_CA() {
    // The list and grid are cleared before loading. If the load fails, the grid then shows no rows
    // instead of stale ones.
    m_blocks.clear();
    cxGrid2->ClearAllTextArray();
    cxGrid2->SetRecordCount(0);
    try {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        m_blocks = NumberStock::Load(fKDM->db);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    } catch (const OutdatedDatabase& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
    for (int r = 0; r < m_blocks.size(); ++r) {
        // The cleared text array already holds the first row. Only later rows need a new one.
        if (r > 0) cxGrid2->NewRowTextArray();
        const NumberStock::Block& b = m_blocks.at(r);
        const QString cells[] = {QString::number(r + 1),
                                 b.TAKCDE,
                                 b.TAKNME,
                                 b.TAKCD1,
                                 b.REMARK,
                                 b.FRMNUM,
                                 b.TOONUM,
                                 b.CURNUM,
                                 b.JANNUM,
                                 b.NXTFRM,
                                 b.NXTTOO,
                                 NumberStock::Shown(b.LITNUM)};
        for (int c = 0; c < 12; ++c)
            cxGrid2->SetCellOfTextArray(cells[c], c, r);
    }
    // The count is set only after every cell is filled. The grid then draws complete rows.
    cxGrid2->SetRecordCount(int(m_blocks.size()));
    cxGrid2->SelectFromSelf();
    cxGrid2->viewport()->update();
}
