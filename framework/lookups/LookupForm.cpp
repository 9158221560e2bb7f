/*
 * Implements the shared lookup form: the constructor builds the navigator, the search panel and
 * the guide label, and subclasses then attach a search edit, a result list and a search area
 * through the protected helpers. RunSearch reopens qry with a statement, lets the virtual LoadRows
 * show it, and then sets the enabled buttons and the focus by whether rows came back. The select
 * button and a double-click both reach wf_Nick1_CA, which runs the virtual TakeRow and closes with
 * OK only when qry holds rows. m_dbList is set only by CreateResultList, and the destructor
 * detaches it from qry.
 */
#include "framework/lookups/LookupForm.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/DBListGrid.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

const QString TfLookupForm::kAll = QStringLiteral("전체");

namespace {
// Before a search, select (Nick1B) is not offered; RunSearch adds it once rows come back, and a
// later empty search does not remove it, so wf_Nick1_CA keeps its own HoldsRows check.
const TEnableSet kBeforeSearch{FindB, CloseB, HelpB};
const TEnableSet kWithRows{FindB, Nick1B, CloseB, HelpB};
} // namespace

TfLookupForm::TfLookupForm(QWidget* owner, const QString& formName, const QString& caption,
                           QSize clientSize)
    : TSuperForm(owner), qry(fKDM ? &fKDM->db : nullptr) {
    setWindowFlags(Qt::Tool);
    setObjectName(formName);
    setWindowTitle(caption);
    Tag = 1;
    resize(clientSize);

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetVisibleButtons(TButtonSet{FindB, Nick1B, CloseB});
    CA->SetBtnCaption(Nick1B, QStringLiteral("선택(F6)"));
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    // Right-aligned with a 4-pixel margin; the search panel is placed 4 pixels below it.
    CA->move(clientSize.width() - CA->width() - 4, 4);
    CA->EnableButton(kBeforeSearch);
    // The buttons' captions name their keys (F2, F6, F9), so the keys act as the buttons do.
    kcNavi = CA;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(4, CA->y() + CA->height() + 4, clientSize.width() - 8, 64);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
}

TfLookupForm::~TfLookupForm() {
    // The list outlives qry while the widgets go down; it must not read it then.
    if (m_dbList) m_dbList->SetDataset(nullptr);
}

TkcLabel* TfLookupForm::AddLabel(const QString& caption, const QRect& at) {
    auto* label = new TkcLabel(SA);
    label->SetCaption(caption);
    label->setGeometry(at);
    return label;
}

void TfLookupForm::FillChoices(QComboBox* box, RemoteDataset& ds, const QString& sql,
                               const QList<SqlValue>& params) {
    ds.close();
    ds.setSql(sql);
    ds.setParams(params);
    ds.open();
    // kAll comes first, so index 0 always means no narrowing; a statement with no rows leaves just
    // that one choice.
    QStringList choices{kAll};
    for (ds.first(); !ds.eof(); ds.next())
        choices << ds.field(0).asString();
    box->clear();
    box->addItems(choices);
}

QWidget* TfLookupForm::SearchBody() const {
    return SA;
}

void TfLookupForm::InitSearchArea(int areaModeIndex, const QString& tableName) {
    m_areaAttr.AreaMode = amSA;
    m_areaAttr.AreaType = atWorkROnly;
    m_areaAttr.AreaModeIndex = areaModeIndex;
    m_areaAttr.Navigator = CA;
    m_areaAttr.TableName = tableName;
    SA->init(m_areaAttr);
    SA->clearData();
}

void TfLookupForm::SetSearchEdit(QLineEdit* edit, int maxLength) {
    m_search = edit;
    edit->setMaxLength(maxLength);
}

void TfLookupForm::SetResultList(QAbstractItemView* list) {
    m_list = list;
    // A double-click goes through grdDblClick to wf_Nick1_CA, so it is ignored while the search
    // holds no rows.
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { grdDblClick(); });
}

void TfLookupForm::SetGuide(const QString& text) {
    Label1->setText(text);
    // The guide sits 4 pixels below the search panel; CreateResultList places the list from the
    // label's bottom, so SetGuide must run before it.
    Label1->setGeometry(8, SA->geometry().bottom() + 4, width() - 16, 18);
}

TDBListGrid* TfLookupForm::CreateResultList() {
    m_dbList = new TDBListGrid(this);
    m_dbList->setObjectName(QStringLiteral("grd"));
    const int top = Label1->geometry().bottom() + 4;
    m_dbList->setGeometry(4, top, width() - 8, height() - top - 4);
    m_dbList->SetDataset(&qry);
    SetResultList(m_dbList);
    return m_dbList;
}

bool TfLookupForm::HoldsRows() const {
    // An inactive dataset, as before the first search, counts as holding no rows.
    return qry.isActive() && qry.recordCount() > 0;
}

void TfLookupForm::RunSearch(const QString& sql, const QList<SqlValue>& params) {
    qry.close();
    qry.setSql(sql);
    qry.setParams(params);
    qry.open();
    // LoadRows is virtual, so a subclass that fills its own grid does it here, before the buttons
    // and focus are chosen.
    LoadRows();
    if (HoldsRows()) {
        CA->EnableButton(kWithRows);
        if (m_list) m_list->setFocus(Qt::OtherFocusReason);
    } else if (m_search) {
        m_search->setFocus(Qt::OtherFocusReason);
    }
}

void TfLookupForm::LoadRows() {
    if (m_dbList) m_dbList->Refresh();
}

void TfLookupForm::wf_Nick1_CA() {
    // Without rows the select action does nothing and the form stays open.
    if (!HoldsRows()) return;
    TakeRow();
    SetModalResult(mrOk);
}

void TfLookupForm::wf_Close_CA() {
    SetModalResult(mrCancel);
}

void TfLookupForm::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    QWidget* focus = ActiveControl();
    // Enter and Esc are taken over only in the search edit; in other controls they go to the base
    // form's handling.
    if (focus != nullptr && focus == m_search) {
        if (Key == Qt::Key_Escape) {
            // Zeroing Key marks it as consumed for the caller.
            Key = 0;
            SetModalResult(mrCancel);
            return;
        }
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            Key = 0;
            wf_Find_CA();
            return;
        }
    }
    // Up and down move through the list's rows, not to the next field.
    const bool inList =
        focus != nullptr && m_list != nullptr && (focus == m_list || m_list->isAncestorOf(focus));
    // Returning before the base handling leaves the arrow keys to the list.
    if (inList && (Key == Qt::Key_Up || Key == Qt::Key_Down)) return;
    TSuperForm::FormKeyDown(Key, Shift);
}

void TfLookupForm::FormShow() {
    TSuperForm::FormShow();
    if (m_search) m_search->setFocus(Qt::OtherFocusReason);
}
