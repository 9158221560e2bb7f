#pragma once

// The shipment history report: one shipment's numbers, pickup date, receiver, sender, goods and
// memo, and every tracking event in date and time order, in English on A4. Each run keeps the
// prepared report as a PDF in the home folder's temp folder, then previews it ("-v") or prints
// it on the default printer ("-p").

#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"
#include "platform/report/ReportLayout.h"

#include <QString>

class QLineEdit;
class TkcNavigator;

class TfLR5127 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLR5127(QWidget* owner = nullptr);

    TkcNavigator* CA;
    QLineEdit* DUNCDE_SA;
    RemoteDataset qry;

    // Always True; what went wrong is told on the status line or in a message.
    bool wf_PrintOfReport(const QString& option);

    // The history of one waybill, its number the one parameter; events by date, then time.
    static QString HistoryQuery();
    // The carrier's delivered-type statuses read "FINAL DELIVERY", in any letter case; any
    // other status as it stands.
    static QString StatusText(const QString& status);
    // "YYYYMMDD" as "05 March 2024"; a text that is no date as it stands.
    static QString EnglishDate(const QString& ymd);
    // The A4 layout: the header and the event table's frame on every page, a line per event.
    static ReportLayout wf_Layout();

    // The file the last run wrote, "" when none.
    QString ReportFile() const { return m_reportFile; }
    // A new file name in the folder: "LR5127", the local time "YYMMDDHHNNSS" and a counter.
    static QString ReportTempFile(const QString& folder);

private:
    QString m_reportFile;
};
