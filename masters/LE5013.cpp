/*
 * Maintains invoice-number blocks of table J110 in an entry grid saved row by row, with four
 * read-only boxes below showing what is left of the active blocks. blockOf reads a row into
 * NumberRules::BlockValues; at the end of a row edit, the row as listed (for edits) and as typed
 * go to NumberRules::saveBlock on fKDM->db_lock, and the CURNUM it returns is written back into
 * the grid. Deletes likewise go through NumberRules::deleteBlock, after which the row is only
 * removed from the screen. wf_Display reloads the grid and the remaining counts together.
 */
#include "masters/LE5013.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/GridRowSave.h"
#include "masters/MasterForm.h"
#include "masters/NumberBlocks.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/rules/NumberRules.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Popup source for the carrier column, filtered by the same C-025 category the column declares.
const QString kCarrierQuery =
    QStringLiteral("select CDEKEY[코드], CDENME[코드명] from J104 WHERE JOBCDE = 'C-025' ");

// Thousands separators are stripped before conversion, e.g. "1,234,567" gives 1234567; text
// QString::toLongLong cannot parse gives 0.
qint64 numberOf(const QString& text) {
    return QString(text).remove(QLatin1Char(',')).toLongLong();
}

// A grid row's block, read through `value` (a field's text).
template <class Value> NumberRules::BlockValues blockOf(Value value) {
    // value is any callable from field name to text: the grid's current cell or the row's text
    // before editing. Fields are given in BlockValues' member order. USECHK counts as set only
    // when exactly "Y", so "y" or empty gives false.
    return NumberRules::BlockValues{value("TAKCDE"),
                                    value("TAKCD1"),
                                    numberOf(value("FIXNUM")),
                                    numberOf(value("FRMNUM")),
                                    numberOf(value("TOONUM")),
                                    numberOf(value("CURNUM")),
                                    value("USECHK") == QLatin1String("Y"),
                                    numberOf(value("NXTNUM")),
                                    numberOf(value("NXTFRM")),
                                    numberOf(value("NXTTOO"))};
}

} // namespace

TfLE5013::TfLE5013(QWidget* owner) : TSuperForm(owner) {
    CA = SetUpMasterForm(this, QStringLiteral("LE5013"),
                         QStringLiteral("송장번호 관리마스터 등록-[LE5013]"), 1000, 640);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 44, 1000, 520);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    // The layout makes the grid fill DG.
    auto* dgLayout = new QVBoxLayout(DG);
    dgLayout->setContentsMargins(0, 0, 0, 0);
    dgLayout->addWidget(grd);

    // Block numbers are right-aligned, numeric and required; length limits the digits, e.g. 4 for
    // the fixed number.
    const auto number = [](const QString& title, const QString& field, int width, double length,
                           TFieldType type = ftGeneral) {
        return gridColumn(title, field, width,
                          {.align = alRight,
                           .type = type,
                           .dataType = dttNumeric,
                           .length = length,
                           .required = true});
    };
    // TAKCDE is chosen from the J104 popup, and the J104 CDENME join supplies its name.
    const auto carrier = [](const QString& title, const QString& field) {
        return gridColumn(title, field, 60,
                          {.input = itPopup,
                           .type = ftPrimaryKey,
                           .length = 20,
                           .required = true,
                           .popup = ptDefault,
                           .query = PopupQuery(kCarrierQuery),
                           .joinTable = QStringLiteral("J104"),
                           .joinField = QStringLiteral("CDENME"),
                           .category = QStringLiteral("C-025")});
    };
    // Name columns are read-only display and take no part in the transaction.
    const auto name = [](const QString& title, const QString& field) {
        return gridColumn(title, field, 100,
                          {.readOnly = true, .input = itNone, .transaction = ttNone});
    };
    m_cols.add(RowNumberColumn());
    m_cols.add(carrier(QStringLiteral("택배사"), QStringLiteral("TAKCDE")));
    m_cols.add(name(QStringLiteral("택배사명"), QStringLiteral("TAKCDEDSC")));
    // The numbering's sub-series are "2", "3" or empty, not carrier codes: typed, and checked
    // by the block rules rather than against the carrier list.
    m_cols.add(gridColumn(QStringLiteral("모택배사"), QStringLiteral("TAKCD1"), 60,
                          {.type = ftPrimaryKey, .length = 2}));
    m_cols.add(name(QStringLiteral("모택배사명"), QStringLiteral("TAKCD1DSC")));
    // FIXNUM is a key along with TAKCDE and TAKCD1, so a block is identified by the three
    // together.
    m_cols.add(number(QStringLiteral("고정번호"), QStringLiteral("FIXNUM"), 70, 4, ftPrimaryKey));
    m_cols.add(number(QStringLiteral("시작번호"), QStringLiteral("FRMNUM"), 80, 9));
    m_cols.add(number(QStringLiteral("끝번호"), QStringLiteral("TOONUM"), 80, 9));
    // CURNUM cannot be typed; it changes only through saveBlock's result in grdEndRowEdit.
    m_cols.add(gridColumn(QStringLiteral("최종번호"), QStringLiteral("CURNUM"), 80,
                          {.align = alRight,
                           .readOnly = true,
                           .input = itNone,
                           .transaction = ttNone,
                           .dataType = dttNumeric}));
    // The \r breaks the title onto two lines.
    m_cols.add(gridColumn(QStringLiteral("사용\r여부"), QStringLiteral("USECHK"), 40,
                          {.align = alCenter, .dataType = dttBool}));
    m_cols.add(number(QStringLiteral("다음고정번호"), QStringLiteral("NXTNUM"), 80, 4));
    m_cols.add(number(QStringLiteral("다음시작번호"), QStringLiteral("NXTFRM"), 80, 9));
    m_cols.add(number(QStringLiteral("다음끝번호"), QStringLiteral("NXTTOO"), 80, 9));
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("J110");
    DG->init(m_dgAttr);
    InitEntryGrid(grd, DG, m_gridAttr, m_cols);
    grd->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amDG); };
    // Each row is checked and saved when its edit ends, not by a separate save of the whole grid.
    grd->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grdEndRowEdit(row, cancel); };

    BoxPanel = new QWidget(this);
    BoxPanel->setObjectName(QStringLiteral("BoxPanel"));
    BoxPanel->setGeometry(0, 568, 1000, 68);
    // Each box pairs a caption with a read-only, right-aligned edit set as the label's buddy.
    const auto box = [this](QLabel*& label, QLineEdit*& edit, const QString& caption,
                            const QString& objectName, int x, int y) {
        label = new QLabel(caption, BoxPanel);
        label->setGeometry(x, y + 3, 110, 21);
        edit = new QLineEdit(BoxPanel);
        edit->setObjectName(objectName);
        edit->setGeometry(x + 115, y, 120, 24);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setReadOnly(true);
        label->setBuddy(edit);
    };
    box(Label1, CJEDIT, QStringLiteral("CJ 잔여갯수"), QStringLiteral("CJEDIT"), 10, 6);
    box(Label2, DTEDIT, QStringLiteral("대한통운잔여"), QStringLiteral("DTEDIT"), 260, 6);
    box(Label3, POEDIT, QStringLiteral("우체국일반잔여"), QStringLiteral("POEDIT"), 600, 6);
    box(Label4, PIEDIT, QStringLiteral("우체국반품잔여"), QStringLiteral("PIEDIT"), 600, 36);
}

// Looks up a column index by field name.
int TfLE5013::Col(const char* field) const {
    return grd->FindCi(QString::fromLatin1(field));
}

void TfLE5013::wf_InitForm() {
    wf_Display();
}

void TfLE5013::wf_Find_CA() {
    wf_Display();
}

void TfLE5013::wf_Display() {
    try {
        RemoteDataset ds(&fKDM->db);
        ds.setSql(NumberBlocks::kListSql);
        ds.open();
        // One try covers the list and the counts: if the list fails, the boxes keep their old
        // values.
        grd->SelectFromDB2(&ds);
        // Each box shows its active block, or nothing: retired blocks keep no numbers.
        const NumberBlocks::Remaining left = NumberBlocks::remaining(fKDM->db);
        CJEDIT->setText(left.cj);
        DTEDIT->setText(left.daehan);
        POEDIT->setText(left.postGeneral);
        PIEDIT->setText(left.postReturn);
    } catch (const DataError& e) {
        Notice(e.message());
    }
}

void TfLE5013::grdEndRowEdit(int DataRow, bool& Cancel) {
    const TStateMode state = CA->GetCurStateMode();
    // Only rows being edited or inserted are saved.
    if (state != smEdit && state != smInsert) return;
    const auto cell = [&](const char* field) {
        return grd->CellText(Col(field), DataRow).trimmed();
    };
    // Reads the row's text as held before editing; a column past the array's end gives empty text.
    const auto before = [&](const char* field) {
        const int c = Col(field);
        return static_cast<int>(grd->CurrentTextArray.size()) > c
                   ? TktGrid::SlotText(grd->CurrentTextArray[static_cast<size_t>(c)]).trimmed()
                   : QString();
    };
    std::optional<NumberRules::BlockValues> listed;
    // An insert leaves listed empty, so saveBlock gets no prior block to compare against.
    if (state == smEdit) listed = blockOf(before);
    const NumberRules::BlockValues typed = blockOf(cell);
    // Carries saveBlock's CURNUM from the check to the store.
    qint64 savedCur = 0;
    StoreGridRow(this, grd, DataRow, Cancel,
                 {.check =
                      [&](int r) {
                          // Grid validation runs first; saveBlock runs only when it passes, and a
                          // failure puts the cursor on the column it names.
                          if (!grd->chkTransValidation(r)) return false;
                          // The numbering's own routine writes the row inside its lock.
                          const NumberRules::BlockOutcome outcome =
                              NumberRules::saveBlock(fKDM->db_lock, listed, typed);
                          if (!outcome.done) {
                              Notice(outcome.message);
                              grd->goCell(Col(qPrintable(outcome.focus)), r);
                              return false;
                          }
                          savedCur = outcome.cur;
                          return true;
                      },
                  .store =
                      [&](int r, bool&) {
                          // The row as saved, its CURNUM included, is what its next edit
                          // starts from.
                          grd->SetCellOfTextArray(savedCur, Col("CURNUM"), r - 1);
                          // The text array is zero-based while grid rows count from 1, e.g. row 3
                          // is slot 2.
                          grd->SetCellText(Col("CURNUM"), r, QString::number(savedCur));
                          // Tells the grid whether the saved row was a new one.
                          grd->RowSavedByScreen(state == smInsert);
                          return true;
                      },
                  .failColumn = Col("FIXNUM")});
}

void TfLE5013::wf_New_CA() {
    NewEntryGridRow(this, CA, grd);
}

void TfLE5013::wf_Save_CA() {
    SaveEntryGridRow(CA, grd);
}

void TfLE5013::wf_Cancel_CA() {
    CancelEntryGridRow(CA, grd);
}

void TfLE5013::wf_Delete_CA() {
    // Nothing happens with no records or no current row.
    if (grd->RecordCount() == 0 || grd->CurrentDataRow < 1) return;
    const int r = grd->CurrentDataRow;
    const auto cell = [&](const char* field) { return grd->CellText(Col(field), r).trimmed(); };
    // The block is read from the current cells before the confirmation.
    const NumberRules::BlockValues listed = blockOf(cell);
    if (ShowMsgDlg(QStringLiteral("자료를 삭제 하시겠습니까..?"), mkConfirmation,
                   TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"),
                   parentWidget() ? parentWidget() : this) != mrYes)
        return;
    const NumberRules::BlockOutcome outcome = NumberRules::deleteBlock(fKDM->db_lock, listed);
    if (!outcome.done) {
        Notice(outcome.message);
        return;
    }
    // The row went inside the numbering's lock; a second delete by key outside it could take a
    // successor the numbering has since switched in under that key.
    grd->RowDeletedByScreen();
    // With the last row gone, the grid is put in insert state.
    if (grd->RecordCount() == 0) grd->SetCurStateMode(smInsert);
}
