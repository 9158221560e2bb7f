/*
 * Builds the printer settings dialog and keeps its two kinds of registration in the user's
 * settings. FormShow loads the order-sheet forms and the services from J104, restores the stored
 * order-sheet form and printer, and reads the stored label entries into the grid. The order-sheet
 * side stores one form and one printer. The label side keeps m_entries, one composed entry per
 * service, redraws the grid from it and writes the whole list back after each change. Registering
 * either kind is refused while the other is stored, and each registration also writes the print
 * mode, 1 or 2.
 */
#include "waybill/PR000W.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"
#include "shell/PrinterSetup.h"
#include "waybill/OwnedDialog.h"
#include "waybill/PrintFormSettings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kOneKindOnly =
    QStringLiteral(" 주문서와 기표지 양식중에 하나만 등록 저장할수 있습니다. ");

// The grid's columns, by position.
enum GridColumn { colEntry, colServiceName, colPrinter, colService, colFormName };

QComboBox* combo(QWidget* parent, const char* name, const QRect& at) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // Typing never adds an item: a typed text stays a text.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(at);
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    return b;
}

void label(QWidget* parent, const QString& text, const QRect& at) {
    (new QLabel(text, parent))->setGeometry(at);
}

// The chosen item; a text typed over the list chooses none.
int chosenIndex(const QComboBox* c) {
    // Example: item "A:01" is current but the text was edited to "A:0"; the texts differ, so the
    // result is -1 and the combo counts as unchosen.
    const int i = c->currentIndex();
    return i >= 0 && c->itemText(i) == c->currentText() ? i : -1;
}

// The code the chosen item stands for, "" when none is chosen.
QString chosen(const QComboBox* c) {
    const int i = chosenIndex(c);
    // Items carry their code as data, so the shown text is never parsed.
    return i < 0 ? QString() : c->itemData(i).toString();
}

void addItem(QComboBox* c, const QString& text, const QString& code) {
    c->addItem(text, code);
}

void clearChoice(QComboBox* c) {
    // Clears both the index and the edit text, so chosen() and currentText() both see nothing
    // afterwards.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

void fillPrinters(QComboBox* c) {
    c->clear();
    // Item text and data are both the printer name. Adding to an empty combo chooses the first
    // item, so the choice is cleared at the end.
    for (const QString& name : LabelPrinterSeam::current().printerNames())
        addItem(c, name, name);
    clearChoice(c);
}

} // namespace

TfPR000W::TfPR000W(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fPR000W"));
    setWindowTitle(QStringLiteral("프린터설정-"));
    Tag = 1;
    resize(620, 470);

    // A hidden bar: its one command is F6.
    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(&fKDM->db);
    CA->SetVisibleButtons(TButtonSet{Nick1B});
    CA->SetBtnCaption(Nick1B, QStringLiteral("프린터 속성"));
    CA->SetBtnCaption(Nick2B, QStringLiteral("닫기"));
    CA->SetCurStateMode(smEdit);
    CA->hide();
    kcNavi = CA;

    auto* orderBox = new QGroupBox(QStringLiteral("주문서 양식"), this);
    orderBox->setObjectName(QStringLiteral("GroupBox1"));
    orderBox->setGeometry(8, 8, 604, 92);
    label(orderBox, QStringLiteral("송장양식"), QRect(10, 24, 70, 21));
    Combo2 = combo(orderBox, "Combo2", QRect(84, 24, 250, 21));
    label(orderBox, QStringLiteral("프린터"), QRect(10, 54, 70, 21));
    ComboBox1 = combo(orderBox, "ComboBox1", QRect(84, 54, 250, 21));
    BitBtn1 = button(orderBox, "BitBtn1", QStringLiteral("새로고침"), QRect(340, 52, 80, 25));
    BitBtn5 = button(orderBox, "BitBtn5", QStringLiteral("등록"), QRect(430, 52, 76, 25));
    BitBtn4 = button(orderBox, "BitBtn4", QStringLiteral("삭제"), QRect(512, 52, 76, 25));

    auto* labelBox = new QGroupBox(QStringLiteral("서비스별 기표지 양식"), this);
    labelBox->setObjectName(QStringLiteral("GroupBox2"));
    labelBox->setGeometry(8, 108, 604, 354);
    label(labelBox, QStringLiteral("서비스구분"), QRect(10, 24, 70, 21));
    sercombo2 = combo(labelBox, "sercombo2", QRect(84, 24, 200, 21));
    label(labelBox, QStringLiteral("송장양식"), QRect(294, 24, 60, 21));
    soncombo2 = combo(labelBox, "soncombo2", QRect(356, 24, 232, 21));
    label(labelBox, QStringLiteral("프린터"), QRect(10, 54, 70, 21));
    prncombo2 = combo(labelBox, "prncombo2", QRect(84, 54, 336, 21));
    BitBtn2 = button(labelBox, "BitBtn2", QStringLiteral("등록"), QRect(430, 52, 76, 25));
    BitBtn3 = button(labelBox, "BitBtn3", QStringLiteral("삭제"), QRect(512, 52, 76, 25));

    MR = new TkcPanel(labelBox);
    MR->setObjectName(QStringLiteral("MR"));
    MR->setGeometry(8, 86, 588, 260);
    grd = new TktGrid(MR);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 588, 260);
    const ColumnOptions text{.readOnly = true, .input = itNone, .transaction = ttNone};
    ColumnOptions hidden = text;
    hidden.visible = false;
    // Hidden column 0 holds the whole entry text and hidden column 3 the service code; the visible
    // columns show the service name, printer and form name.
    m_cols.add(gridColumn(QStringLiteral("등록키"), QStringLiteral("DAJKEY"), 100, hidden));
    m_cols.add(gridColumn(QStringLiteral("서비스구분"), QStringLiteral("SERNME"), 140, text));
    m_cols.add(gridColumn(QStringLiteral("프린터"), QStringLiteral("PRNNME"), 240, text));
    m_cols.add(gridColumn(QString(), QStringLiteral("SERGBN"), 40, hidden));
    m_cols.add(gridColumn(QStringLiteral("송장양식"), QStringLiteral("FRMNME"), 180, text));
    m_mrAttr.AreaMode = amMR;
    m_mrAttr.AreaType = atNone;
    m_mrAttr.Navigator = CA;
    m_mrAttr.TableName = QStringLiteral("J104");
    MR->init(m_mrAttr);
    m_gridAttr.ParentArea = MR;
    m_gridAttr.GridType = gtInquiry;
    m_gridAttr.EntryType = etNone;
    grd->init(&m_gridAttr, &m_cols);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Only the service list reacts to a choice: it reloads the label forms for that service.
    connect(sercombo2, &QComboBox::currentIndexChanged, this, [this] { sercombo2Change(); });
}

TfPR000W::~TfPR000W() = default;

TfPR000W* TfPR000W::Open(QWidget* owner) {
    return OpenOwnedOnTopOnce<TfPR000W>(owner);
}

void TfPR000W::Notice(const QString& text) {
    // Notices go over the owning screen when there is one, otherwise over this dialog.
    QWidget* owner = OwnForm ? OwnForm.data() : this;
    ShowMsgDlg(text, mkConfirmation, TMessageButtons{mbYes}, QStringLiteral("확인"), owner);
}

void TfPR000W::FormShow() {
    TSuperForm::FormShow();
    // Centred on the screen that opened it; as a screen of its own it stays where it is.
    if (QWidget* owner = OwnForm ? parentWidget() : nullptr) {
        // The dialog's centre is placed on the centre of the parent widget's window.
        const QWidget* form = owner->window();
        move(form->mapToGlobal(form->rect().center()) - rect().center());
    }
    Combo2->clear();
    // Blocked while the service list is emptied and refilled: adding the first item chooses it,
    // which would otherwise run sercombo2Change and its query.
    sercombo2->blockSignals(true);
    sercombo2->clear();
    soncombo2->clear();
    m_serviceNames.clear();
    m_formNames.clear();
    try {
        const ExecResult forms = fKDM->db.execute(
            QStringLiteral("SELECT CDENME, JOBNME, NOUSES FROM J104 WHERE JOBCDE = 'P-002' "
                           "ORDER BY JOBNME"));
        if (const ResultSet* rs = forms.firstSet())
            for (int i = 0; i < rs->rowCount; ++i) {
                const QString code = rs->cell(i, 0);
                const QString name = rs->cell(i, 1);
                // Rows come ordered by name, so a code listed more than once keeps the
                // alphabetically first name for the grid.
                if (!m_formNames.contains(code)) m_formNames.insert(code, name);
                // Only forms with NOUSES "1" go to the order-sheet list; forms with "2" are listed
                // per service by sercombo2Change.
                if (rs->cell(i, 2) == QLatin1String("1"))
                    addItem(Combo2, name + QLatin1Char(':') + code, code);
            }
        const ExecResult services = fKDM->db.execute(
            QStringLiteral("SELECT CDEKEY, CDENME, REMAR5 FROM J104 WHERE JOBCDE = 'W-001'"));
        if (const ResultSet* rs = services.firstSet())
            for (int i = 0; i < rs->rowCount; ++i) {
                const QString code = rs->cell(i, 0);
                const QString name = rs->cell(i, 1);
                m_serviceNames.insert(code, name);
                // "05" prints through the "04" entry, so it is never registered itself.
                if (rs->cell(i, 2) == QLatin1String("Y") && code != QLatin1String("05"))
                    addItem(sercombo2, code + QLatin1Char(':') + name, code);
            }
    } catch (const DataError& e) {
        // A failed query leaves whatever loaded before it; the rest of the setup still runs.
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
    // Adding items chose the first of each list; neither a service nor a label form starts chosen.
    clearChoice(sercombo2);
    clearChoice(soncombo2);
    sercombo2->blockSignals(false);
    wf_PrintForm_Find();
    // mid(2, 6) skips two leading characters and keeps at most six: "Tf123456" looks up code
    // "123456".
    const int form = wf_finnd_combo(PrintFormSettings::read().prngbn.mid(2, 6));
    Combo2->setCurrentIndex(form);
    // A stored form that is no longer listed, or none stored, leaves Combo2 empty.
    if (form < 0) clearChoice(Combo2);
    fillPrinters(prncombo2);
    // Replaced on every showing, so the grid always starts from the stored list.
    m_entries = PrintFormSettings::read().labelEntryTexts();
    FillGrid(1);
}

void TfPR000W::wf_PrintForm_Find() {
    const PrintFormSettings settings = PrintFormSettings::read();
    fillPrinters(ComboBox1);
    const int printer =
        ComboBox1->findText(settings.CurPrintName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (printer >= 0 && !settings.CurPrintName.isEmpty()) ComboBox1->setCurrentIndex(printer);
}

int TfPR000W::wf_finnd_combo(const QString& formCode) const {
    // Compares the code held as item data, not the shown text; the first match wins.
    for (int i = 0; i < Combo2->count(); ++i)
        if (Combo2->itemData(i).toString() == formCode) return i;
    return -1;
}

void TfPR000W::FillGrid(int focusRow) {
    grd->ClearAllTextArray();
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        // Row 0 is written without NewRowTextArray; each later entry adds a row before its cells
        // are set.
        if (row > 0) grd->NewRowTextArray();
        const LabelEntry entry = LabelEntry::parse(m_entries.at(row));
        const int r = int(row);
        grd->SetCellOfTextArray(m_entries.at(row), colEntry, r);
        // A service or form code missing from the J104 maps shows an empty name; the raw codes
        // stay in the hidden columns.
        grd->SetCellOfTextArray(m_serviceNames.value(entry.service), colServiceName, r);
        grd->SetCellOfTextArray(entry.printer, colPrinter, r);
        grd->SetCellOfTextArray(entry.service, colService, r);
        grd->SetCellOfTextArray(m_formNames.value(entry.formCode), colFormName, r);
    }
    grd->SetRecordCount(int(m_entries.size()));
    // focusRow counts from 1: FillGrid(1) moves to the first row, and 0 leaves the cursor where it
    // is.
    if (focusRow > 0) grd->goCell(colServiceName, focusRow);
}

void TfPR000W::WriteEntries() {
    PrintFormSettings::writeLabelEntries(m_entries);
}

void TfPR000W::BitBtn5Click() {
    // A stored dajunprn setting refuses the order sheet, keeping the two kinds apart.
    if (!PrintFormSettings::read().dajunprn.isEmpty()) {
        Notice(kOneKindOnly);
        return;
    }
    wf_Save_CA();
    // Written whether or not the save went through; the order sheet is the only kind now.
    PrintFormSettings::writePrintMode(QStringLiteral("1"));
}

void TfPR000W::wf_Save_CA() {
    // Only texts are checked: a printer name typed over the list is stored as typed.
    if (ComboBox1->currentText().isEmpty()) {
        Notice(QStringLiteral(" 프린터를  설정해 주세요.."));
        return;
    }
    if (Combo2->currentText().isEmpty()) {
        Notice(QStringLiteral(" 송장양식을  설정해 주세요.."));
        return;
    }
    // A form typed over the list chooses none and stores "Tf" alone, which prints nothing.
    PrintFormSettings::writeOrderSheet(QStringLiteral("Tf") + chosen(Combo2),
                                       ComboBox1->currentText());
    Notice(QStringLiteral(" 프린터 설정이 저장되었습니다.."));
}

void TfPR000W::BitBtn4Click() {
    // Empties the stored order-sheet form and printer; the print mode is left as it was.
    PrintFormSettings::writeOrderSheet(QString(), QString());
    clearChoice(Combo2);
    clearChoice(ComboBox1);
}

void TfPR000W::BitBtn1Click() {
    wf_PrintForm_Find();
}

void TfPR000W::sercombo2Change() {
    soncombo2->clear();
    const QString service = chosen(sercombo2);
    // With no service chosen the form list stays empty.
    if (!service.isEmpty()) {
        try {
            // Lists label forms (NOUSES "2") whose REMAR3 contains the service code anywhere. For
            // service "04", a REMAR3 of "0406" matches. The code is passed as a bound parameter.
            const ExecResult forms = fKDM->db.execute(
                QStringLiteral("SELECT CDENME, JOBNME FROM J104 WHERE JOBCDE = 'P-002' AND "
                               "NOUSES = '2' AND INSTR(REMAR3, ?) > 0 ORDER BY JOBNME"),
                {service});
            if (const ResultSet* rs = forms.firstSet())
                for (int i = 0; i < rs->rowCount; ++i)
                    addItem(soncombo2, rs->cell(i, 0) + QLatin1Char(':') + rs->cell(i, 1),
                            rs->cell(i, 0));
        } catch (const DataError& e) {
            ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        }
    }
    // The combo would have chosen the first added form; the user has to pick one.
    clearChoice(soncombo2);
}

void TfPR000W::BitBtn2Click() {
    // A stored prngbn setting refuses label entries, keeping the two kinds apart.
    if (!PrintFormSettings::read().prngbn.isEmpty()) {
        Notice(kOneKindOnly);
        return;
    }
    // The names the new row shows come from the same J104 rows as the items' (FillGrid).
    const QString formCode = chosen(soncombo2);
    const QString service = chosen(sercombo2);
    const QString printer = chosen(prncombo2);
    // chosen() ignores typed texts, so each of the three must be a list item.
    if (formCode.isEmpty() || printer.isEmpty() || service.isEmpty()) {
        ShowMessage(QStringLiteral("   송장양식, 프린터, 서비스구분은  반드시 지정되야 합니다. "),
                    this);
        return;
    }
    // Entries are joined by ",": a printer name holding one would come back as two entries.
    if (printer.contains(QLatin1Char(','))) {
        Notice(QStringLiteral(" 프린터를  설정해 주세요.."));
        return;
    }
    // Compares the new service with each stored entry's service; a second entry for the same
    // service is refused.
    for (const QString& entry : std::as_const(m_entries))
        if (LabelEntry::parse(entry).service == service) {
            ShowMessage(QStringLiteral("   서비스 구분별로 하나의 송장만 등록할 수 있습니다. "),
                        this);
            MessageBeep(this);
            return;
        }
    // The new entry goes last; its 1-based row equals the new size, so the cursor lands on it.
    m_entries << LabelEntry::compose(service, formCode, printer);
    FillGrid(int(m_entries.size()));
    WriteEntries();
    // The whole list has just been written; the mode now switches to labels.
    PrintFormSettings::writePrintMode(QStringLiteral("2"));
}

void TfPR000W::BitBtn3Click() {
    if (m_entries.isEmpty()) return;
    // The focused row; the first when the grid has no cursor yet.
    const int row = std::clamp(grd->CursorRow(), 1, int(m_entries.size()));
    m_entries.removeAt(row - 1);
    // The cursor stays on the same row number, or moves to the new last row. Removing the only
    // entry gives 0, which focuses nothing; the print mode is not changed here.
    FillGrid(std::min(row, int(m_entries.size())));
    WriteEntries();
}

void TfPR000W::wf_Nick1_CA() {
    // Does nothing while PrinterSetup holds no callable.
    if (PrinterSetup) PrinterSetup(this);
}
