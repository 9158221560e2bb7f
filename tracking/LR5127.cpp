/*
 * Builds and prints the shipment history report for the one waybill number typed into DUNCDE_SA.
 * wf_PrintOfReport runs HistoryQuery through qry on the session's database, takes the header
 * values from the first row and one event from each row that has a date or a status, then prepares
 * wf_Layout with those events and header values. The prepared report is written under a fresh name
 * from ReportTempFile, its path kept for ReportFile, and only then passed to PrintPreparedReport
 * with the caller's option. The navigator bar is disabled while a run works and enabled again on
 * both of its returns.
 */
#include "tracking/LR5127.h"

#include "framework/Navigator.h"
#include "platform/RegistryKey.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportValues.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"
#include "shell/Session.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// Captions and values share the family and size and differ only in the last flag; the title alone
// is 16 points.
const ReportFont kTitle{QStringLiteral("Arial"), 16, true};
const ReportFont kCaption{QStringLiteral("Arial"), 9, true};
const ReportFont kValue{QStringLiteral("Arial"), 9, false};

// The page's printable area: A4 with 10 mm all round.
constexpr double kWidth = 190.0;
// 210 − 2 × 10 = 190 wide and 297 − 2 × 10 = 277 high, so every position below is in millimetres
// from the top left margin corner.
constexpr double kHeight = 277.0;
// The header band is 126 mm tall and the caption row runs from 118 to the rule at 125, so the
// column headings repeat on each page and events start below them.
constexpr double kTableTop = 118.0; // the event table's caption row
constexpr double kHeaderHeight = 126.0;
constexpr double kLineHeight = 6.0;
// The event table's columns: date, place, action, time.
constexpr double kColumns[] = {0.0, 30.0, 95.0, 165.0, kWidth};

} // namespace

// qry is bound to the session's database, or to none when there is no fKDM.
TfLR5127::TfLR5127(QWidget* owner) : TSuperForm(owner), qry(fKDM ? &fKDM->db : nullptr) {
    setObjectName(QStringLiteral("fLR5127"));
    setWindowTitle(QStringLiteral("히스토리 출력 - [LR5127]"));
    Tag = 1;
    move(0, 0);
    resize(420, 120);
    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    // The bar shows all its buttons, and the form is as wide as the bar.
    CA->setGeometry(0, 0, std::max(420, CA->sizeHint().width()), 40);
    resize(CA->width(), height());
    kcNavi = CA;
    DUNCDE_SA = new QLineEdit(this);
    DUNCDE_SA->setObjectName(QStringLiteral("DUNCDE_SA"));
    DUNCDE_SA->setGeometry(16, 56, 200, 21);
}

// The left joins keep the waybill's own row even when it has no events, with the event columns
// turned into '' by IFNULL, so the header can be read from the first row while the event fields
// may all be empty.
QString TfLR5127::HistoryQuery() {
    return QStringLiteral(
        "SELECT A.DUNCDE, A.BUNRUU, A.CHNCDE, A.ITMAMT, A.SERGBN, IFNULL(B.POSTNM, '') AS POSTNM, "
        "IFNULL(B.JNGCDE, '') AS JNGCDE, A.CUSCDE, A.SNDNME, A.SNDADD, A.SNDTEL, "
        "IFNULL(B.JNGDAT, '') AS JNGDAT, IFNULL(B.JNGTIM, '') AS JNGTIM, A.MEMNME, A.OWNTEL, "
        "A.MODTEL, A.OWNADD, A.GIPSAB, IFNULL(E.KORNME, '') AS TLRNME, A.GIPDAT, A.BAEDAT, "
        "IFNULL(F.CDENME, '') AS TAKCDE, IFNULL(G.KORNME, '') AS GIPNME, A.ITMLST, A.ADMEMO "
        "FROM L111 A "
        "LEFT OUTER JOIN L117 B ON B.DUNCDE = A.DUNCDE "
        "LEFT OUTER JOIN J104 C ON C.JOBCDE = 'C-001' AND C.CDEKEY = A.BAECDE "
        "LEFT OUTER JOIN L003 D ON D.CUSCDE = A.CUSCDE "
        "LEFT OUTER JOIN L101 E ON E.SABUNN = A.GIPSAB "
        "LEFT OUTER JOIN J104 F ON F.JOBCDE = 'C-025' AND F.CDEKEY = A.TAKCDE "
        "LEFT OUTER JOIN L101 G ON G.SABUNN = D.GIPSAB "
        "WHERE A.DUNCDE = ? ORDER BY B.JNGDAT, B.JNGTIM");
}

// The comparison is on the upper-cased text, so "Item delivered" matches "ITEM DELIVERED" and
// becomes "FINAL DELIVERY", while "In transit" comes back in its own letter case; both spellings
// around "&" are listed because matching is exact.
QString TfLR5127::StatusText(const QString& status) {
    static const QStringList kDelivered = {
        QStringLiteral("DELIVERED"),
        QStringLiteral("[SP] FINAL DELIVERY"),
        QStringLiteral("ITEM DELIVERED"),
        QStringLiteral("[SP] DELIVERED BY POST OFFICE"),
        QStringLiteral("COLLECTED BY CUSTOMER AT POST OFFICE"),
        QStringLiteral("DELIVERY COMPLETED"),
        QStringLiteral("ITEM COLLECTED"),
        QStringLiteral("COLLECTED BY CUSTOMER & FINAL DELIVERY"),
        QStringLiteral("COLLECTED BY CUSTOMER&FINAL DELIVERY"),
        QStringLiteral("FINAL DELIVERED"),
    };
    return kDelivered.contains(status.toUpper()) ? QStringLiteral("FINAL DELIVERY") : status;
}

// Only eight digits in "yyyyMMdd" form make a valid date; "" or a six-digit text comes back
// unchanged.
QString TfLR5127::EnglishDate(const QString& ymd) {
    const QDate date = QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
    if (!date.isValid()) return ymd;
    // The month's name in English whatever the machine's or the server's language.
    return QLocale(QLocale::English, QLocale::UnitedKingdom)
        .toString(date, QStringLiteral("dd MMMM yyyy"));
}

// The counter follows the twelve time digits without a separator, giving "LR5127" + 12 digits +
// "1.pdf", then "2.pdf" and so on until a name is not on disk; the file itself is not created
// here, and the folder may not exist yet.
QString TfLR5127::ReportTempFile(const QString& folder) {
    const QString stem = QStringLiteral("LR5127") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss"));
    for (int counter = 1;; ++counter) {
        const QString path = QDir(folder).filePath(stem + QString::number(counter) + ".pdf");
        if (!QFile::exists(path)) return path;
    }
}

// Everything in the page header repeats on each page; only the data band repeats per event.
ReportLayout TfLR5127::wf_Layout() {
    ReportLayout layout;
    layout.page = ReportPage::a4Portrait();
    layout.page.marginsMm = QMarginsF(10, 10, 10, 10);
    QList<ReportObject>& h = layout.pageHeader.objects;
    layout.pageHeader.heightMm = kHeaderHeight;
    h << ReportObject::fixedText({0, 0, kWidth, 10}, QStringLiteral("SHIPMENT TRACKING STATUS"),
                                 kTitle)
             .aligned(Qt::AlignHCenter | Qt::AlignTop);
    h << ReportObject::line({0, 12, kWidth, 0});
    h << ReportObject::fieldBarcode({32, 15, 80, 12}, QStringLiteral("CHNCDE"),
                                    BarcodeKind::Code39Extended);
    h << ReportObject::line({0, 59, kWidth, 0});
    // Each field name after "=" must match a key that wf_Print of Report puts into the header
    // parameters; renaming one side alone leaves that field empty.
    struct Placed {
        double x, y, w, h;
        const char* text; // a caption, or with a leading "=" the value of that name
    };
    static const Placed kHeader[] = {
        {0, 16, 30, 5, "BARCODE"},    {0, 29, 30, 5, "WAYBill NO."},
        {32, 29, 80, 5, "=BARCODE"},  {120, 16, 30, 5, "PICKUP DATE:"},
        {150, 16, 40, 5, "=GIPDAT"},  {120, 29, 25, 5, "ORDER NO."},
        {150, 29, 40, 5, "=DUNCDE"},  {0, 37, 30, 5, "ITEM"},
        {32, 37, 158, 10, "=ITMNME"}, {0, 48, 30, 5, "DELIVERY MEMO"},
        {32, 48, 158, 10, "=bsMemo"}, {0, 61, 90, 5, "CONSIGNEE"},
        {100, 61, 90, 5, "SHIPPER"},  {0, 68, 22, 5, "NAME :"},
        {22, 68, 73, 5, "=MEMNME"},   {0, 74, 22, 5, "ADDRESS :"},
        {22, 74, 73, 15, "=OWNADD"},  {0, 90, 22, 5, "TEL :"},
        {22, 90, 73, 5, "=OWNTEL"},   {0, 96, 22, 5, "H.P :"},
        {22, 96, 73, 5, "=MODTEL"},   {100, 68, 22, 5, "NAME :"},
        {122, 68, 68, 5, "=SNDNME"},  {100, 74, 22, 5, "ADDRESS :"},
        {122, 74, 68, 15, "=SNDADD"}, {100, 90, 22, 5, "TEL :"},
        {122, 90, 68, 5, "=SNDTEL"},  {0, 108, 60, 5, "SCAN HISTORY"},
    };
    // A "=" entry becomes a value field of that name in the value font, for example "=GIPDAT"
    // shows the date EnglishDate produced; any other entry is a fixed caption kept on one line.
    for (const Placed& p : kHeader) {
        const QString text = QString::fromLatin1(p.text);
        if (text.startsWith(QLatin1Char('=')))
            h << ReportObject::fieldText({p.x, p.y, p.w, p.h}, text.mid(1), kValue);
        else
            h << ReportObject::fixedText({p.x, p.y, p.w, p.h}, text, kCaption).noWrap();
    }
    // The event table's frame runs to the page's foot on every page.
    h << ReportObject::rectangle({0, kTableTop, kWidth, kHeight - kTableTop});
    // Closes the caption row under the headings, which sit from 119.5 to 124.5.
    h << ReportObject::line({0, kHeaderHeight - 1, kWidth, 0});
    // Only the inner dividers at 30, 95 and 165 are drawn; the rectangle supplies the outer edges.
    for (int c = 1; c < 4; ++c)
        h << ReportObject::line({kColumns[c], kTableTop, 0, kHeight - kTableTop});
    const char* const titles[] = {"SCAN DATE", "SCAN L.C", "ACTION", "SCAN TIME"};
    // Each heading is inset 1.5 mm on both sides of its column: the place column from 30 to 95
    // gives x 31.5 and width 65 − 3 = 62.
    for (int c = 0; c < 4; ++c)
        h << ReportObject::fixedText(
                 {kColumns[c] + 1.5, kTableTop + 1.5, kColumns[c + 1] - kColumns[c] - 3, 5},
                 QString::fromLatin1(titles[c]), kCaption)
                 .noWrap();

    // One 6 mm band per event, with the same insets as the headings so values sit under them; the
    // field names are the keys of each events record.
    DataBand band;
    band.heightMm = kLineHeight;
    const char* const fields[] = {"JNGDAT", "POSTNM", "JNGCDE", "JNGTIM"};
    for (int c = 0; c < 4; ++c)
        band.objects << ReportObject::fieldText(
                            {kColumns[c] + 1.5, 1.0, kColumns[c + 1] - kColumns[c] - 3, 5},
                            QString::fromLatin1(fields[c]), kValue)
                            .noWrap();
    layout.data = band;
    return layout;
}

bool TfLR5127::wf_PrintOfReport(const QString& option) {
    ShowStatusMsg(QStringLiteral("출력자료 생성중...."), true);
    CA->setEnabled(false);
    // Cleared first so that ReportFile is "" after any run that wrote no file.
    m_reportFile.clear();
    const QString number = DUNCDE_SA->text().trimmed();

    ReportParameters header;
    ReportRecordList events;
    bool found = false;
    // An empty number leaves found false, so after this status text the "no data" dialog below is
    // shown as well.
    if (number.isEmpty()) {
        ShowStatusMsg(QStringLiteral("송장 번호를 넣어주세요"), false);
    } else {
        try {
            if (!fKDM->db.isConnected()) fKDM->db.connect();
            qry.setSql(HistoryQuery());
            qry.setParams({SqlValue(number)});
            qry.open();
            // Every row carries the same waybill columns because of the joins, so found marks the
            // first row as the one the header is taken from.
            for (qry.first(); !qry.eof(); qry.next()) {
                const auto text = [this](const char* name) {
                    return qry.fieldByName(QString::fromLatin1(name)).asString();
                };
                if (!found) {
                    found = true;
                    const QString chncde = text("CHNCDE");
                    // When SERGBN is "04" the barcode text is the number wrapped in "*", otherwise
                    // the plain number; CHNCDE itself stays plain for the bar code field.
                    header = {{QStringLiteral("CHNCDE"), chncde},
                              {QStringLiteral("BARCODE"),
                               text("SERGBN") == QLatin1String("04") ? "*" + chncde + "*" : chncde},
                              {QStringLiteral("GIPDAT"), EnglishDate(text("GIPDAT"))},
                              {QStringLiteral("DUNCDE"), text("DUNCDE")},
                              {QStringLiteral("ITMNME"), text("ITMLST")},
                              {QStringLiteral("bsMemo"), text("ADMEMO")}};
                    for (const char* name :
                         {"MEMNME", "OWNADD", "OWNTEL", "MODTEL", "SNDNME", "SNDADD", "SNDTEL"})
                        header.insert(QString::fromLatin1(name), text(name));
                }
                const QString status = text("JNGCDE");
                // Skips the single all-empty row the left join gives for a waybill without events,
                // so such a waybill ends with no events.
                if (text("JNGDAT").isEmpty() && status.isEmpty()) continue;
                events.append({{QStringLiteral("JNGDAT"), text("JNGDAT")},
                               {QStringLiteral("POSTNM"), text("POSTNM")},
                               {QStringLiteral("JNGCDE"), StatusText(status)},
                               {QStringLiteral("JNGTIM"), text("JNGTIM")}});
            }
            qry.close();
        } catch (const std::exception&) {
            // A history that cannot be read is no history.
            found = false;
        }
    }
    // A waybill without events has no history to print either.
    if (!found || events.count() == 0) {
        ShowMsgDlg(QStringLiteral("조건에 맞는 자료가 없습니다."), mkConfirmation,
                   TMessageButtons{mbOK}, windowTitle(), this);
        ShowStatusMsg(QString(), false);
        CA->setEnabled(true);
        // True here as on every path; the outcome was already told to the user.
        return true;
    }

    try {
        const PreparedReport report = PreparedReport::prepare(wf_Layout(), &events, header);
        const QString folder =
            RegistryKey::info().readString(QStringLiteral("HomeDir")) + QStringLiteral("/temp");
        QString file = ReportTempFile(folder);
        const QString title = windowTitle().trimmed();
        // A failed first write is retried once after creating the folder, with a new name; a
        // second failure goes to the catch below.
        if (!writeReportPdf(report, file, title)) {
            QDir().mkpath(folder);
            file = ReportTempFile(folder);
            if (!writeReportPdf(report, file, title))
                throw std::runtime_error("the report file cannot be written");
        }
        // Set before printing, so ReportFile names the written file even when printing then fails.
        m_reportFile = file;
        // "-p" prints on the default printer.
        if (!PrintPreparedReport(report, option, QString(), title, this))
            throw std::runtime_error("the report cannot be printed");
        ShowStatusMsg(QStringLiteral("출력자료 생성이 완료되었습니다."), false);
    } catch (const std::exception&) {
        // A write failure and a print failure end with this same status text; the bar is enabled
        // again below either way.
        ShowStatusMsg(QStringLiteral("Report Viewer 프로그램을 종료하세요."), false);
    }
    CA->setEnabled(true);
    return true;
}
