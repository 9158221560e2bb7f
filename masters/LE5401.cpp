/*
 * Shows a paged list of notices from Notices::readPage, written cell by cell into grd4's text
 * array, with buttons for the previous, the next and the first page. m_page is the page asked for,
 * and m_pages is the count from the last readable total. << never goes below 1, and >> never goes
 * past m_pages. A double click opens a new TfLE5401_1 view, and New reuses one TfLE5401_2 entry
 * window; hidden windows are deleted before another opens. Text-array rows are 0-based, but
 * CurrentDataRow is 1-based.
 */
#include "masters/LE5401.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/ListColumns.h"
#include "masters/LE5401_1.h"
#include "masters/LE5401_2.h"
#include "masters/Notices.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {

// The order must match the cells array in wf_grd4_show, which writes column c from the c-th value;
// only CellText and SetCell look fields up by name.
const ListColumn kColumns[] = {
    {"행번", "COLCNT", 35, alCenter},   {"번호", "BBSSER", 40, alLeft, false},
    {"제  목", "USRTTL", 700},          {"사번", "SABUNN", 70, alLeft, false},
    {"작성자", "KORNME", 90, alCenter}, {"첨 부", "ADFILE", 40, alCenter},
    {"작성일자", "REGDAT", 70},         {"조 회", "SCHCNT", 40, alCenter},
};

QString headOfficeAuthor() {
    return AppSettings::documentText(QStringLiteral("HeadOfficeNoticeAuthor"));
}

} // namespace

TfLE5401::TfLE5401(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLE5401"));
    setWindowTitle(ScreenClassBinding::caption(QStringLiteral("Notice"), QStringLiteral("LE5401")));
    resize(1100, 760);

    // Not the form's kcNavi: the function keys do nothing here, the buttons act by mouse.
    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->SetVisibleButtons(TButtonSet{NewB, DeleteB});
    CA->move(0, 0);
    CA->OnClick = [this](QObject*, TNickName button) {
        if (button == NewB) wf_New_CA();
        if (button == DeleteB) wf_Delete_CA();
    };
    // The buttons show only when the department gDPTCDE posts notices; wf_Delete_CA still checks
    // the author itself.
    CA->setVisible(Notices::postsNotices(gDPTCDE));

    Label1 = new QLabel(Notices::kFirstTotals, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 48, 400, 24);
    RbButton7 = new QPushButton(QStringLiteral("<<"), this);
    RbButton7->setObjectName(QStringLiteral("RbButton7"));
    RbButton7->setGeometry(820, 46, 70, 26);
    RbButton5 = new QPushButton(QStringLiteral(">>"), this);
    RbButton5->setObjectName(QStringLiteral("RbButton5"));
    RbButton5->setGeometry(894, 46, 70, 26);
    cxButton1 = new QPushButton(QStringLiteral("재갱신"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(980, 46, 100, 26);
    connect(RbButton7, &QPushButton::clicked, this, [this] { RbButton7Click(); });
    connect(RbButton5, &QPushButton::clicked, this, [this] { RbButton5Click(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 78, 1100, 682);
    grd4 = new TktGrid(DG);
    grd4->setObjectName(QStringLiteral("grd4"));
    grd4->setGeometry(0, 0, 1100, 682);
    for (const ListColumn& c : kColumns)
        m_cols.add(listColumn(c));
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("S105");
    DG->init(m_dgAttr);
    m_gridAttr.ParentArea = DG;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etNone;
    grd4->init(&m_gridAttr, &m_cols);
    grd4->ColSorted = false;
    grd4->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd4->verticalHeader()->setDefaultSectionSize(27);
    connect(grd4, &QAbstractItemView::doubleClicked, this, [this] { grd4DblClick(); });
}

TfLE5401::~TfLE5401() = default;

void TfLE5401::wf_InitForm() {
    m_page = 1;
    wf_grd4_show();
}

// An empty page leaves the grid cleared, and the label is changed only by a readable total.
void TfLE5401::wf_grd4_show() {
    if (m_page < 1) m_page = 1;
    grd4->ClearAll();
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    const Notices::Page page =
        Notices::readPage(fKDM->db, CurrentUserSession(), headOfficeAuthor(), m_page);
    if (!page.rows.isEmpty()) {
        grd4->ClearAllTextArray();
        for (int r = 0; r < page.rows.size(); ++r) {
            // The text array starts with one row, so rows are added only from the second record
            // on.
            if (r > 0) grd4->NewRowTextArray();
            const Notices::Row& row = page.rows.at(r);
            // The attachment column shows O when the notice has a file name, else X, the same
            // marks that wf_Row_Changed writes.
            const QString cells[] = {QString::number(row.number),
                                     QString::number(row.serial),
                                     row.title,
                                     row.author,
                                     row.authorName,
                                     row.file.isEmpty() ? QStringLiteral("X") : QStringLiteral("O"),
                                     row.date,
                                     QString::number(row.reads)};
            for (int c = 0; c < 8; ++c)
                grd4->SetCellOfTextArray(cells[c], c, r);
        }
        grd4->SetRecordCount(int(page.rows.size()));
        grd4->SelectFromSelf();
    }
    // An unreadable count keeps the label as it was.
    if (page.total >= 0) {
        // m_pages changes only here; while it is still 0, >> does nothing.
        m_pages = Notices::pageCount(page.total);
        Label1->setText(Notices::totalsText(page.total, m_page));
    }
}

QString TfLE5401::CellText(const char* field, int row) const {
    return TktGrid::SlotText(
        grd4->GetCellOfTextArray(grd4->FindCi(QString::fromLatin1(field)), row));
}

void TfLE5401::RbButton7Click() {
    if (m_page <= 1) return;
    --m_page;
    wf_grd4_show();
}

void TfLE5401::RbButton5Click() {
    if (m_page >= m_pages) return;
    ++m_page;
    wf_grd4_show();
}

void TfLE5401::cxButton1Click() {
    m_page = 1;
    wf_grd4_show();
}

void TfLE5401::grd4DblClick() {
    if (grd4->RecordCount() == 0) return;
    // One less than the 1-based CurrentDataRow gives the text-array row; below 0 means no current
    // row.
    const int row = grd4->CurrentDataRow - 1;
    if (row < 0) return;
    const int serial = CellText("BBSSER", row).toInt();
    DropHiddenWindows();
    // Each double click opens its own view, even for a notice that is already open.
    auto* view = new TfLE5401_1(this, serial, row);
    m_views << view;
    view->show();
    SetCell("SCHCNT", row, QString::number(Notices::countRead(fKDM->db, serial)));
}

void TfLE5401::wf_Row_Changed(int serial, int row, const QString& title, bool attached,
                              const QString& date) {
    // The serial is looked up first, so a reread page still gets the right row. The passed row is
    // used only when the serial is not found, and its serial must still match, so a notice no
    // longer on this page changes nothing.
    const int found =
        grd4->GetFindRow(grd4->FindCi(QStringLiteral("BBSSER")), QString::number(serial));
    if (found >= 1) row = found - 1;
    if (row < 0 || row >= grd4->RecordCount() || CellText("BBSSER", row).toInt() != serial) return;
    SetCell("USRTTL", row, title);
    SetCell("ADFILE", row, attached ? QStringLiteral("O") : QStringLiteral("X"));
    SetCell("REGDAT", row, date);
}

void TfLE5401::SetCell(const char* field, int row, const QString& text) {
    grd4->SetCellOfTextArray(text, grd4->FindCi(QString::fromLatin1(field)), row);
}

void TfLE5401::DropHiddenWindows() {
    if (m_entry && m_entry->isHidden()) delete m_entry.data();
    for (auto& view : m_views)
        if (view && view->isHidden()) delete view.data();
    // Deleting a window nulls its QPointer, so removeAll drops those entries and any view
    // destroyed otherwise.
    m_views.removeAll(nullptr);
}

TfLE5401_2* TfLE5401::EntryWindow() const {
    return m_entry;
}

TfLE5401_1* TfLE5401::LastView() const {
    return m_views.isEmpty() ? nullptr : m_views.last().data();
}

void TfLE5401::wf_New_CA() {
    DropHiddenWindows();
    if (!m_entry) m_entry = new TfLE5401_2(this);
    m_entry->show();
    m_entry->raise();
    m_entry->activateWindow();
}

void TfLE5401::wf_Delete_CA() {
    if (grd4->RecordCount() == 0) return;
    const int row = grd4->CurrentDataRow - 1;
    if (row < 0) return;
    const QString author = CellText("SABUNN", row);
    // The row's SABUNN author is checked against gDAESAB before the confirmation is asked.
    const Notices::Outcome allowed = Notices::mayChange(author, gDAESAB);
    if (!allowed.done) {
        ShowMessage(allowed.message, this);
        return;
    }
    if (ShowMsgDlg(Notices::kDeleteQuestion, mkConfirmation, mbYes | mbNo, QStringLiteral("삭제"),
                   parentWidget() ? parentWidget() : this) != mrYes)
        return;
    const Notices::Outcome removed =
        Notices::remove(fKDM->db, CellText("BBSSER", row).toInt(), author, gDAESAB);
    if (!removed.done) ShowMessage(removed.message, this);
    // The page is reread whether or not the removal succeeded.
    wf_grd4_show();
}
