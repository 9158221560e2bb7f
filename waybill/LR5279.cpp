/*
 * Prints one picture file as a label. wf_Print_CA asks for the file and stores its path in
 * fduncdestr and the printer chosen in PRNNME_SA in fprintnme, then calls wf_PrintOfReport.
 * wf_MakeLabelList loads the picture into m_picture and wf_Layout places it, so LabelCount is 1
 * only after a successful read.
 */
#include "waybill/LR5279.h"

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/kit/FileChoice.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"

#include <QComboBox>
#include <QImageReader>

#include <exception>
#include <stdexcept>

namespace {

constexpr double kPaperWidthMm = 103.0;
constexpr double kPaperLengthMm = 203.0;

} // namespace

TfLR5279::TfLR5279(QWidget* owner)
    : TLabelPrintForm(owner, QStringLiteral("fLR5279"), QStringLiteral("국제pdf -[LR5279]")) {
    CA->SetVisibleButtons(TButtonSet{PrintB, CloseB});
    CA->EnableButton(TEnableSet{PrintB, CloseB});
    PRNNME_SA = new QComboBox(this);
    PRNNME_SA->setObjectName(QStringLiteral("PRNNME_SA"));
    PRNNME_SA->setGeometry(90, 116, 300, 21);
    auto* label = new TkcLabel(this);
    label->setObjectName(QStringLiteral("lblPRNNME_SA"));
    PlaceTitleLabel(PRNNME_SA, label, QStringLiteral("프린터"));
}

void TfLR5279::wf_InitForm() {
    TLabelPrintForm::wf_InitForm();
    PRNNME_SA->clear();
    LabelPrinterSeam& printers = LabelPrinterSeam::current();
    PRNNME_SA->addItems(printers.printerNames());
    // On a non-editable combo box setCurrentText selects the default only if it is among the
    // listed names; otherwise the first name added stays selected.
    PRNNME_SA->setCurrentText(printers.defaultPrinterName());
}

QString TfLR5279::ErrorText() {
    return QStringLiteral("출려도중 에러가 발생하였습니다. 다시 작업해 주세요.");
}

bool TfLR5279::wf_print_find() {
    return SetLabelPaper(1, 0, fprintnme, 1030, 2030);
}

void TfLR5279::wf_MakeLabelList() {
    // Cleared first so that a failed read leaves LabelCount at 0 instead of keeping the previous
    // picture.
    m_picture = QImage();
    QImageReader reader(fduncdestr);
    QImage picture = reader.read();
    if (picture.isNull())
        throw std::runtime_error("no label picture in " + fduncdestr.toStdString() + ": " +
                                 reader.errorString().toStdString());
    m_picture = std::move(picture);
}

ReportLayout TfLR5279::wf_Layout() const {
    ReportLayout layout;
    layout.page = ReportPage::fromPaper({kPaperWidthMm, kPaperLengthMm}, QPageLayout::Portrait);
    if (m_picture.isNull()) return layout;
    // The picture at the top left, as large as the paper takes it without distortion.
    QSizeF size(m_picture.width(), m_picture.height());
    // KeepAspectRatio fits the picture inside 103 x 203 mm: an 800 x 1600 pixel picture becomes
    // 101.5 x 203 mm, since the height limits first.
    size.scale(kPaperWidthMm, kPaperLengthMm, Qt::KeepAspectRatio);
    layout.pageHeader.objects << ReportObject::image(QRectF(QPointF(0, 0), size), m_picture);
    return layout;
}

void TfLR5279::wf_Print_CA() {
    const QString file = ChooseFileName(
        this, {.caption = QStringLiteral("Open Label Picture"),
               .filter = QStringLiteral("picture (*.png *.jpg *.jpeg *.bmp *.gif)")});
    // A cancelled dialog gives an empty name, and nothing prints.
    if (file.isEmpty()) return;
    fduncdestr = file;
    fprintnme = PRNNME_SA->currentText();
    try {
        wf_PrintOfReport(QStringLiteral("-p"));
    } catch (const std::exception&) {
        Notice(ErrorText());
    }
}
