/*
 * Implements the label print base. The constructor builds the navigator on the main connection, a
 * hidden combo box and two margin edits. The protected helpers read the kept margins, open the
 * label query and match each requested waybill number to its first result row. wf_PrintOfReport
 * runs a whole print and records the printed numbers only after a real print.
 */
#include "waybill/LabelPrintForm.h"

#include "framework/edits/KcEdits.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteDataset.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportValues.h"
#include "shell/KDM.h"
#include "shell/ParcelRoutines.h"
#include "shell/Session.h"
#include "shell/rules/TextRoutines.h"

#include <QComboBox>
#include <QHash>

#include <stdexcept>

namespace {

// Builds one margin edit at x 90 and the given top, with a title label named "lbl" plus the edit's
// name (e.g. "lblTopmar"). The edit accepts -100.99 to 100.99 in "%5.2f" form and starts at "0".
TkcNumEdit* marginEdit(QWidget* parent, const char* name, const QString& title, int top) {
    auto* edit = new TkcNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(90, top, 80, 21);
    auto* label = new TkcLabel(parent);
    label->setObjectName(QStringLiteral("lbl") + edit->objectName());
    PlaceTitleLabel(edit, label, title);
    edit->SetFormatStr(QStringLiteral("%5.2f"));
    edit->SetMin(-100.99);
    edit->SetMax(100.99);
    edit->setText(QStringLiteral("0"));
    return edit;
}

} // namespace

TLabelPrintForm::TLabelPrintForm(QWidget* owner, const QString& formName, const QString& caption)
    : TFastReportPrintForm(owner) {
    setObjectName(formName);
    setWindowTitle(caption);
    resize(420, 160);

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(&fKDM->db);
    // As wide as its buttons, which the form's width does not hold.
    CA->move(0, 0);
    kcNavi = CA;

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->hide();

    Topmar = marginEdit(this, "Topmar", QStringLiteral("상단여백"), 56);
    leftmar = marginEdit(this, "leftmar", QStringLiteral("좌측여백"), 86);
}

TLabelPrintForm::~TLabelPrintForm() {
    delete m_ownQuery;
}

void TLabelPrintForm::ReadMargins(const QString& formCode) {
    // The key comes into being with its first value; a missing one reads as empty and the
    // edits keep "0".
    const RegistryKey key(QStringLiteral("\\SOFTWARE\\Plovek\\Ternwick\\info"));
    const QString top = key.readString(formCode + QStringLiteral("top_margin"));
    // For example "12" is taken, while "1.5" or "-2" leave the edit as it was.
    if (!top.isEmpty() && IsAllDigits(top)) Topmar->setText(top);
    const QString left = key.readString(formCode + QStringLiteral("left_margin"));
    if (!left.isEmpty() && IsAllDigits(left)) leftmar->setText(left);
}

RemoteDataset& TLabelPrintForm::LabelQuery() {
    // A caller-supplied qry takes precedence. The own dataset is created once, on first need, and
    // the destructor deletes it.
    if (qry) return *qry;
    if (!m_ownQuery) m_ownQuery = new RemoteDataset(&fKDM->db);
    return *m_ownQuery;
}

RemoteDataset& TLabelPrintForm::OpenLabelQuery(const QString& select) {
    RemoteDataset& query = LabelQuery();
    // Parameters start from the caller's selection. Without one, each number of fduncdestr adds a
    // placeholder and a bound value, so numbers A1 and B2 give " WHERE A.DUNCDE IN (?, ?)" bound
    // to A1 and B2.
    QList<SqlValue> params = fwhere.params();
    QString sql = select;
    if (fwhere.isEmpty()) {
        QStringList marks;
        for (const QString& number : wf_Rtn_StringList(fduncdestr)) {
            marks << QStringLiteral("?");
            params << SqlValue(number);
        }
        sql += QStringLiteral(" WHERE A.DUNCDE IN (") + marks.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    } else {
        sql += fwhere.clause(QStringLiteral("A"));
    }
    query.setSql(sql);
    query.setParams(params);
    query.open();
    return query;
}

QList<int> TLabelPrintForm::RowsOfNumbers(RemoteDataset& query) const {
    // One pass over the result: the first row of each number wins.
    QHash<QString, int> firstRow;
    // Record numbers from recNo() are kept so that MakeLabelsInOrder can return to a row with
    // setRecNo(). A number listed twice maps to the same row twice. Example: the list B, A, C
    // against rows A (1) and B (2) gives 2, 1, -1.
    const int duncde = query.fieldIndex(QStringLiteral("DUNCDE"));
    for (query.first(); !query.eof(); query.next()) {
        const QString number = query.field(duncde).asString();
        if (!firstRow.contains(number)) firstRow.insert(number, query.recNo());
    }
    QList<int> rows;
    for (const QString& number : wf_Rtn_StringList(fduncdestr))
        rows << firstRow.value(number, -1);
    return rows;
}

void TLabelPrintForm::MakeLabelsInOrder(const QString& select,
                                        const std::function<void(const RemoteDataset& row)>& make) {
    // The list is cleared first and assigned only after the last row succeeds, so an exception
    // from the query or from make leaves LabelNumbers() empty rather than partial.
    m_labelNumbers.clear();
    RemoteDataset& query = OpenLabelQuery(select);
    const QStringList numbers = wf_Rtn_StringList(fduncdestr);
    const QList<int> rows = RowsOfNumbers(query);
    QStringList made;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] < 0) continue;
        query.setRecNo(rows[i]);
        make(query);
        made << numbers[i];
    }
    m_labelNumbers = made;
}

bool TLabelPrintForm::wf_PrintOfReport(const QString& option) {
    // PrintedNumbers is emptied before anything can raise, so a run that fails or prints nothing
    // reports no numbers as printed.
    PrintedNumbers.clear();
    wf_print_find();
    ShowStatusMsg(QStringLiteral("출력자료 생성중...."), false);
    m_labelNumbers.clear();
    wf_MakeLabelList();
    // A form whose PrintsWithoutLabels() is false stops here when there are no labels, and still
    // returns true.
    if (LabelCount() == 0 && !PrintsWithoutLabels()) return true;

    const ReportLayout layout = wf_Layout();
    // The layout asks "ds1" field by field; every value is settled while the report is
    // prepared, so the index is free again afterwards.
    const ReportRecordFunction ds1(LabelCount(), [this](int record, const QString& name) {
        // Each field request first moves the ds1 index to the asked record, so
        // frxUserDataSet1GetValue answers from that label.
        const_cast<TLabelPrintForm*>(this)->m_labelIndex = record;
        return frxUserDataSet1GetValue(name);
    });
    frxUserDataSet1First();
    const PreparedReport report = PreparedReport::prepare(layout, &ds1);
    frxUserDataSet1First();

    const bool preview = option == QLatin1String("-v");
    // A job that does not start raises with the printer's name instead of returning false.
    if (!PrintPreparedReport(report, option, fprintnme, windowTitle().trimmed(), this))
        throw std::runtime_error("the label job could not start on " + fprintnme.toStdString());
    // A preview prints nothing the caller could mark as printed.
    if (!preview) PrintedNumbers = m_labelNumbers;
    return true;
}
