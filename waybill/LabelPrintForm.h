#pragma once

// The base of the label forms: a print form that builds a list of label records in memory and
// feeds a stored layout from it, label by label, through the record source "ds1". Each form
// supplies its paper, its label list, its layout and the value of each layout field; the base
// runs the print: printer and paper, status text, list, layout, then preview ("-v") or a job on
// the named printer without a dialog.
//
// A print that cannot be made whole prints nothing: a failed query or an error while the list is
// built raises to the caller, which counts a failed print (PrintDispatch.h) instead of a print
// of half a list.

#include "platform/report/ReportLayout.h"
#include "waybill/PrintForm.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class TkcNumEdit;

class TLabelPrintForm : public TFastReportPrintForm {
    Q_OBJECT

public:
    TLabelPrintForm(QWidget* owner, const QString& formName, const QString& caption);
    ~TLabelPrintForm() override;

    TkcNavigator* CA;
    QComboBox* ComboBox1; // never shown
    // Label margins as the installation keeps them; no layout moves by them.
    TkcNumEdit* Topmar;
    TkcNumEdit* leftmar;

    bool wf_PrintOfReport(const QString& option) override;

    // "ds1": a 1-based index over the label list.
    void frxUserDataSet1First() { m_labelIndex = 1; }
    void frxUserDataSet1Next() { ++m_labelIndex; }
    void frxUserDataSet1Prior() { --m_labelIndex; }
    bool frxUserDataSet1CheckEOF() const { return m_labelIndex > LabelCount(); }
    int LabelIndex() const { return m_labelIndex; }
    // The value of a layout field from the label at the index; a null text for a name the
    // form does not answer, which prints empty.
    virtual QString frxUserDataSet1GetValue(const QString& name) const = 0;

    // Builds the run's label list from fduncdestr and fwhere on the main connection, from
    // nothing. Raises when a statement fails.
    virtual void wf_MakeLabelList() = 0;
    virtual int LabelCount() const = 0;
    // The waybill numbers that got a label, in print order.
    const QStringList& LabelNumbers() const { return m_labelNumbers; }

    // The layout for the printer fprintnme.
    virtual ReportLayout wf_Layout() const = 0;

    // Handlers no control is bound to: preview, print, close.
    void Preview_SAClick() { wf_PrintOfReport(QStringLiteral("-v")); }
    void Print_SAClick() { wf_PrintOfReport(QStringLiteral("-p")); }
    void Help_SAClick() { close(); }

protected:
    // The label margins the installation keeps for the form code ("LR5157top_margin", ...) into
    // Topmar and leftmar; a value that is not all digits is left out.
    void ReadMargins(const QString& formCode);

    // Selects the printer and its paper before the run.
    virtual bool wf_print_find() = 0;
    // Whether a run without any label still prints its (empty) report.
    virtual bool PrintsWithoutLabels() const { return true; }

    // The caller's dataset when it handed one over, else the form's own; both on the main
    // connection.
    RemoteDataset& LabelQuery();

    // Opens the label query: the form's statement, then the caller's selection, or without
    // one the numbers of fduncdestr themselves.
    RemoteDataset& OpenLabelQuery(const QString& select);

    // The first row of the open label query whose DUNCDE is each number of fduncdestr, in
    // order; -1 for a number the query did not return.
    QList<int> RowsOfNumbers(RemoteDataset& query) const;

    // Opens the label query and hands make its row of each number of fduncdestr, in order,
    // leaving out the numbers it did not return; LabelNumbers() then lists the numbers handed
    // over. What make raises reaches the caller.
    void MakeLabelsInOrder(const QString& select,
                           const std::function<void(const RemoteDataset& row)>& make);

    QStringList m_labelNumbers;

private:
    int m_labelIndex = 1;
    RemoteDataset* m_ownQuery = nullptr;
};
