/*
 * The customs declaration output form. The search area is read into a DeclarationFilter,
 * wf_Country_Find runs that filter's count statement into SA_QRY and fills the grid, and a right
 * click on the grid opens a menu of workbooks for the current row's country. Each menu item
 * refreshes the enabled items, stops if its own is disabled, and takes the row's country (and
 * pick-up date for HS2). It then hands a writer to wf_Document, which asks for the file, runs the
 * writer and reports the outcome. Writers call CurrentFilter when they run, so the search fields
 * as they stand then decide the document's rows, not those of the last find.
 */
#include "customs/LR5132.h"

#include "customs/CargoManifest.h"
#include "customs/CustomsText.h"
#include "customs/EdiList.h"
#include "customs/JpImporterEdi.h"
#include "customs/ListDeclaration.h"
#include "customs/ShipmentInfo.h"
#include "customs/UsImporterEdi.h"
#include "framework/Navigator.h"
#include "framework/SaveFileDialog.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/InquiryParts.h"
#include "framework/kit/ListColumns.h"
#include "intake/OrderRoutines.h"
#include "platform/DataError.h"
#include "platform/SpecialFolder.h"
#include "platform/WorkbookWriter.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>

#include <exception>

namespace {

// The count grid's columns after the row number, in display order; the constructor turns each into
// a grid column and colours GICQTY.
const ListColumn kColumns[] = {
    {"집하일자", "GIPDAT", 80, alCenter, false},
    {"국가", "GUKGAA", 60, alCenter},
    {"국가명", "GUKNME", 120},
    {"집하수량", "GIPQTY", 80, alRight, true, "#,##0", dttNumeric},
    {"직영점수량", "GICQTY", 80, alRight, true, "#,##0", dttNumeric},
};

// Every search-area control is 21 pixels high; at(100, 6, 120) gives the rectangle x 100, y 6,
// width 120, height 21.
QRect at(int x, int y, int w) {
    return {x, y, w, 21};
}

} // namespace

// SA_QRY is bound to the shared connection only when fKDM exists, and is left without one
// otherwise.
TfLR5132::TfLR5132(QWidget* owner) : TSuperForm(owner), SA_QRY(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLR5132"));
    setWindowTitle(QStringLiteral("세관신고서출력-[LR5132]"));
    Tag = 1;
    QVBoxLayout* layout = InquiryFrame(this, TButtonSet{FindB, SaveB, CancelB}, CA);
    layout->addWidget(CA);
    kcNavi = CA;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    Combodat = new QComboBox(SA);
    Combodat->setObjectName(QStringLiteral("Combodat"));
    Combodat->addItems({QStringLiteral("등록일자"), QStringLiteral("접수일자")});
    Combodat->setGeometry(at(6, 6, 90));
    ADDDAT_SA = InquiryDateEdit(SA, QStringLiteral("ADDDAT_SA"), at(100, 6, 120));
    ADDDA1_SA = InquiryDateEdit(SA, QStringLiteral("ADDDA1_SA"), at(226, 6, 120));

    // Makes the read-only name box, 110 wide and select-only, that a pop-up edit fills with the
    // name for its code. It must exist before that pop-up edit, because popEdit receives it as
    // nameEdit.
    auto name = [this](const char* field, const char* object, int x, int y) {
        return textEdit(SA, QString::fromLatin1(field), QString(),
                        {.name = QString::fromLatin1(object),
                         .at = at(x, y, 110),
                         .type = ftForeignKeyName,
                         .transaction = ttSelectOnly,
                         .length = 10,
                         .modeChange = false});
    };
    // The customer code and name pair, created together by the framework helper.
    InquiryCustomerEdits(SA, at(440, 6, 86), at(530, 6, 110), CUSCDE_SA, CUSNME_SA);
    // Created before WUNTYP_SA so it can be passed as that edit's nameEdit.
    WUNTYPDSC_SA = name("WUNTYPDSC", "WUNTYPDSC_SA", 830, 6);
    WUNTYP_SA = popEdit(
        SA, QStringLiteral("WUNTYP"), QStringLiteral("서비스구분"),
        {.query = PopupQuery("Select CDEKEY[코드], CDENME[코드명] from J104 WHERE (JOBCDE = "
                             "'W-001') AND REMAR5='Y' "),
         .joinTable = QStringLiteral("J104"),
         .joinField = QStringLiteral("CDENME"),
         .category = QStringLiteral("W-001"),
         .nameEdit = WUNTYPDSC_SA},
        {.name = QStringLiteral("WUNTYP_SA"),
         .at = at(740, 6, 86),
         .length = 10,
         .modeChange = false});
    // Created before GUKGAA_SA for the same nameEdit reason.
    GUKNME_SA = name("GUKNME", "GUKNME_SA", 190, 32);
    // Read only: the framework disables it, so the country never filters.
    GUKGAA_SA = popEdit(SA, QStringLiteral("GUKGAA"), QStringLiteral("국가"),
                        {.query = PopupQuery("Select GUKGAA[코드], GUKNME[코드명] from R001 "),
                         .joinTable = QStringLiteral("R001"),
                         .joinField = QStringLiteral("GUKNME"),
                         .nameEdit = GUKNME_SA},
                        {.name = QStringLiteral("GUKGAA_SA"),
                         .at = at(100, 32, 86),
                         .transaction = ttSelectOnly,
                         .length = 16,
                         .modeChange = false});
    // Created before TAKCDE_SA, which shows the courier name here.
    TAKNME_SA = textEdit(SA, QStringLiteral("CDENME"), QString(),
                         {.name = QStringLiteral("TAKNME_SA"),
                          .at = at(530, 32, 110),
                          .type = ftForeignKeyName,
                          .transaction = ttSelectOnly,
                          .length = 10,
                          .modeChange = false});
    TAKCDE_SA = popEdit(SA, QStringLiteral("TAKCDE"), QStringLiteral("택배사코드"),
                        {.query = PopupQuery("Select CDEKEY[코드], CDENME[코드명] from J104 WHERE "
                                             "JOBCDE ='C-025'  AND JOBNME ='택배사코드' AND "
                                             "REMAR5='Y'   "),
                         .joinTable = QStringLiteral("J104"),
                         .joinField = QStringLiteral("CDENME"),
                         .category = QStringLiteral("C-025"),
                         .nameEdit = TAKNME_SA},
                        {.name = QStringLiteral("TAKCDE_SA"),
                         .at = at(440, 32, 86),
                         .length = 4,
                         .modeChange = false});
    // The master number is free text with no pop-up list; CurrentFilter trims it before it
    // filters.
    REVNUM_SA = textEdit(SA, QStringLiteral("REVNUM"), QStringLiteral("마스터번호"),
                         {.name = QStringLiteral("REVNUM_SA"),
                          .at = at(740, 32, 200),
                          .transaction = ttNone,
                          .length = 30,
                          .modeChange = false});
    SA->setFixedHeight(60);
    // The search area is a read-only work area tied to table L111 and the navigator, so it takes
    // input but writes nothing back.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L111");
    SA->init(m_saAttr);
    layout->addWidget(SA);

    // gridOnlyArea creates the panel and grid and fills m_dgAttr; the mode index is set on that
    // attribute afterwards.
    DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("L111"), m_dgAttr, grd,
                      QStringLiteral("grd"));
    m_dgAttr.AreaModeIndex = 3;
    layout->addWidget(DG, 1);
    // The row-number column comes first and is the primary sort; the grid numbers the rows itself
    // (itAutoRowCount) instead of reading them from the count statement.
    m_cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                          {.align = alCenter,
                           .readOnly = true,
                           .input = itAutoRowCount,
                           .transaction = ttNone,
                           .dataType = dttNumeric,
                           .primarySort = true,
                           .backColor = 0xFFF4F0}));
    for (const ListColumn& c : kColumns) {
        TkcGridColAttr column = listColumn(c);
        // The direct count stands out, as on the old sheet.
        if (QLatin1String(c.field) == QLatin1String("GICQTY")) column.BackColor = 0xD7ACAC;
        m_cols.add(column);
    }
    // Runs after every column is in m_cols, so the list is set up with the complete column set.
    InitInquiryList(grd, DG, m_gridAttr, m_cols);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    HS2 = PopupMenu1->addAction(QStringLiteral("EDI 리스트 자료"), this, [this] { HS2Click(); });
    N1 = PopupMenu1->addAction(QStringLiteral("Mainfest"), this, [this] { N1Click(); });
    EDI1 = PopupMenu1->addAction(QStringLiteral("수입자 EDI"), this, [this] { EDI1Click(); });
    N2 = PopupMenu1->addAction(QStringLiteral("목록신고자료"), this, [this] { N2Click(); });
    N3 = PopupMenu1->addAction(QStringLiteral("출고정보자료"), this, [this] { N3Click(); });
    // Before the menu opens, its items are recomputed from the grid's current row, not from the
    // row under the click position.
    grd->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grd, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        UpdatePopupItems();
        PopupMenu1->popup(grd->viewport()->mapToGlobal(pos));
    });
}

TfLR5132::~TfLR5132() = default;

// Each showing resets the search area through wf_InitForm.
void TfLR5132::FormShow() {
    TSuperForm::FormShow();
    wf_InitForm();
}

// Clears the search fields, returns the navigator to browse mode and sets both ends of the period
// to today as yyyyMMdd, so a first find covers a single day.
void TfLR5132::wf_InitForm() {
    SA->clearData();
    CA->SetCurStateMode(smBrowse);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    ADDDAT_SA->SetText(today);
    ADDDA1_SA->SetText(today);
    ADDDAT_SA->setFocus();
}

// F2 runs Find only when the navigator both enables and shows that button, and Key is left
// unchanged. For Up and Down, Down always moves forward. Up moves back unless the active control
// is first in the tab order; there it does nothing, yet the key is still swallowed.
void TfLR5132::FormKeyDown(int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F2) {
        if (CA->GetEnableSet().contains(FindB) && CA->VisibleButtons().contains(FindB))
            RunNavigatorAction(FindB);
        return;
    }
    if (gKeyHandled || (Key != Qt::Key_Down && Key != Qt::Key_Up)) return;
    if (QWidget* active = ActiveControl()) {
        if (Key == Qt::Key_Down)
            SelectNext(active, true);
        else if (TabOrderOf(active) != 0)
            SelectNext(active, false);
    }
    Key = 0;
}

// gKeyHandled is reset on every key press, so a key already handled elsewhere suppresses only this
// handling and the flag does not carry over to the next key.
void TfLR5132::FormKeyPress(QChar& Key) {
    if (!gKeyHandled && Key == QLatin1Char('\r')) {
        if (QWidget* active = ActiveControl()) SelectNext(active, true);
        Key = QChar();
    }
    gKeyHandled = false;
}

// Combodat index 1 chooses the receipt date; any other index, including -1 with nothing chosen,
// chooses the registration date. The codes are trimmed, and the dates pass as the date edits give
// them.
DeclarationFilter TfLR5132::CurrentFilter() const {
    DeclarationFilter f;
    f.byReceipt = Combodat->currentIndex() == 1;
    f.fromDate = ADDDAT_SA->Text();
    f.toDate = ADDDA1_SA->Text();
    f.customer = CUSCDE_SA->text().trimmed();
    f.service = WUNTYP_SA->text().trimmed();
    f.country = GUKGAA_SA->text().trimmed();
    f.courier = TAKCDE_SA->text().trimmed();
    f.master = REVNUM_SA->text().trimmed();
    return f;
}

// Only the start date is required; an empty end date is passed on as it is. The connection is
// opened on demand, and the dataset is closed before its statement and parameters are replaced.
// Only DataError is caught and shown; other exceptions leave this method.
void TfLR5132::wf_Country_Find() {
    if (ADDDAT_SA->Text().isEmpty()) {
        Notice(QStringLiteral("조회일자를 입력하여 주세요"), ADDDAT_SA);
        return;
    }
    try {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        const SqlFragment q = DeclarationSelection::countStatement(CurrentFilter());
        SA_QRY.close();
        SA_QRY.setSql(q.text);
        SA_QRY.setParams(q.params);
        SA_QRY.open();
        grd->SelectFromDB2(&SA_QRY);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

// CurrentDataRow counts from 1 while the text array counts from 0, so row 1 reads index 0; with no
// row or an empty grid the result is "".
QString TfLR5132::CurrentCountry() const {
    if (grd->CurrentDataRow < 1 || grd->RecordCount() == 0) return {};
    return grd->GetCellOfTextArray(grd->FindCi(QStringLiteral("GUKGAA")), grd->CurrentDataRow - 1)
        .toString();
}

QString TfLR5132::CurrentPickupDate() const {
    if (grd->CurrentDataRow < 1 || grd->RecordCount() == 0) return {};
    return grd->GetCellOfTextArray(grd->FindCi(QStringLiteral("GIPDAT")), grd->CurrentDataRow - 1)
        .toString();
}

// Every item needs a row with a country. The manifest also needs US, SG, MY or JP, and the
// importer EDI needs US or JP. For a row with country DE, HS2, N2 and N3 are enabled and N1 and
// EDI1 are disabled.
void TfLR5132::UpdatePopupItems() {
    const QString country = CurrentCountry();
    const bool row = !country.isEmpty();
    static const QStringList manifest{QStringLiteral("US"), QStringLiteral("SG"),
                                      QStringLiteral("MY"), QStringLiteral("JP")};
    static const QStringList importer{QStringLiteral("US"), QStringLiteral("JP")};
    HS2->setEnabled(row);
    N1->setEnabled(row && manifest.contains(country));
    EDI1->setEnabled(row && importer.contains(country));
    N2->setEnabled(row);
    N3->setEnabled(row);
}

QString TfLR5132::GetSpecialFolder(int folder) {
    return SpecialFolderPath(folder);
}

// Example: "report" comes back as "report.XLSX", and "a.Xlsx" is returned unchanged because the
// suffix check ignores case. Only a Yes to the overwrite question keeps the extended name; No
// gives "".
QString TfLR5132::AskExcelFileName() {
    QString chosen = AskSaveFileName(this, QStringLiteral("Excel Files (*.XLSX)"),
                                     QStringLiteral("XLSX"), GetSpecialFolder(16));
    if (chosen.isEmpty()) return {};
    if (chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return chosen;
    chosen += QStringLiteral(".XLSX");
    // The dialog asked about the name as typed, not this one.
    if (QFileInfo::exists(chosen) &&
        ShowMsgDlg(QFileInfo(chosen).fileName() +
                       QStringLiteral(" 파일이 이미 있습니다.\r바꾸시겠습니까?"),
                   mkConfirmation, TMessageButtons{mbYes, mbNo}, windowTitle(), this) != mrYes)
        return {};
    return chosen;
}

// The global scope operator is needed: without it the member of the same name would hide the free
// function and call itself.
QString TfLR5132::WideStringtoHex(const QString& text) {
    return ::WideStringtoHex(text);
}

QString TfLR5132::HextoWideString(const QString& hex) {
    return ::HextoWideString(hex);
}

bool TfLR5132::am_remove_SpecialChr(const QString& text) {
    return ::am_remove_SpecialChr(text);
}

// m_fileName is stored before the writer runs, so LastFileName gives the chosen name even when
// writing fails. Only DataError and WorkbookWriteError are turned into an error box; any other
// exception leaves the method. An empty done shows no closing notice.
void TfLR5132::wf_Document(const std::function<void(const QString&)>& writer, const QString& done) {
    UpdatePopupItems();
    const QString fileName = AskExcelFileName();
    if (fileName.isEmpty()) return;
    m_fileName = fileName;
    try {
        writer(fileName);
    } catch (const DataError& e) {
        ShowMsgDlg(QStringLiteral("엑셀 파일 작성중 에러가 발생하였습니다.\r") + e.message(),
                   mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    } catch (const WorkbookWriteError& e) {
        ShowMsgDlg(QStringLiteral("엑셀 파일 작성중 에러가 발생하였습니다.\r") + e.message(),
                   mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    if (!done.isEmpty()) Notice(done);
}

// The country and pick-up date are read before the file dialog opens and captured by value for the
// writer.
void TfLR5132::HS2Click() {
    UpdatePopupItems();
    if (!HS2->isEnabled()) return;
    const QString country = CurrentCountry();
    const QString pickupDate = CurrentPickupDate();
    wf_Document([this, country, pickupDate](const QString& fileName) {
        WriteEdiList(fKDM->db, CurrentFilter(), country, pickupDate, fileName,
                     [this] { Notice(QStringLiteral("해당 자료가 없습니다.\r")); });
    });
}

// The other documents' writers come with their own sheets; until then the items only check
// that they lead somewhere.
void TfLR5132::N1Click() {
    // N1 is enabled only for the four manifest countries, so exactly one of these writers runs.
    UpdatePopupItems();
    if (!N1->isEnabled()) return;
    const QString country = CurrentCountry();
    wf_Document([this, country](const QString& fileName) {
        const auto noRows = [this] { Notice(QStringLiteral("해당 자료가 없습니다.\r")); };
        if (country == u"US") WriteCargoManifestUS(fKDM->db, CurrentFilter(), fileName, noRows);
        if (country == u"SG") WriteCargoManifestSG(fKDM->db, CurrentFilter(), fileName, noRows);
        if (country == u"MY") WriteCargoManifestMY(fKDM->db, CurrentFilter(), fileName, noRows);
        if (country == u"JP") WriteCargoManifestJP(fKDM->db, CurrentFilter(), fileName, noRows);
    });
}

// EDI1 is enabled only for US and JP, so every country other than US reaching the else branch is
// JP.
void TfLR5132::EDI1Click() {
    UpdatePopupItems();
    if (!EDI1->isEnabled()) return;
    const QString country = CurrentCountry();
    wf_Document([this, country](const QString& fileName) {
        const auto noRows = [this] { Notice(QStringLiteral("해당 자료가 없습니다.\r")); };
        if (country == u"US")
            WriteUsImporterEdi(fKDM->db, CurrentFilter(), fileName, noRows);
        else
            WriteJpImporterEdi(fKDM->db, CurrentFilter(), fileName, noRows);
    });
}

// The list declaration takes the country but not the pick-up date.
void TfLR5132::N2Click() {
    UpdatePopupItems();
    if (!N2->isEnabled()) return;
    const QString country = CurrentCountry();
    wf_Document([this, country](const QString& fileName) {
        WriteListDeclaration(fKDM->db, CurrentFilter(), country, fileName,
                             [this] { Notice(QStringLiteral("해당 자료가 없습니다.\r")); });
    });
}

void TfLR5132::N3Click() {
    UpdatePopupItems();
    if (!N3->isEnabled()) return;
    const QString country = CurrentCountry();
    // Nothing to list: the notice instead of the closing one, and no file.
    QString done = QStringLiteral(" 완료 되었습니다.  ");
    wf_Document(
        [this, country, &done](const QString& fileName) {
            if (!WriteShipmentInfo(fKDM->db, CurrentFilter(), country, fileName)) {
                done.clear();
                Notice(QStringLiteral("해당 자료가 없습니다.\r"));
            }
        },
        done);
}
