/*
 * Widens the printer settings dialog into a screen of its own, with a row of label printer model
 * buttons above the inherited order-sheet and label registrations, which are moved down below it.
 * Each button shows a drawn picture of its model, plain or highlighted. After the base class
 * refills the printer list, the model matching the chosen printer is lit. A click first requires
 * an order-sheet form, then opens the model's driver address through the replaceable OpenUrl hook
 * and shows the model's message.
 */
#include "waybill/PR0001.h"

#include "framework/Navigator.h"
#include "platform/RegistryKey.h"
#include "shell/MsgDlg.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/PrinterModels.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int kButtonWidth = 125;
constexpr int kButtonHeight = 157;
constexpr int kPictureWidth = 118;
constexpr int kPictureHeight = 151;
// The button height plus a margin of 8, 165 in all; the registrations and prompts below are placed
// from it.
constexpr int kBarHeight = kButtonHeight + 8;

// A label printer drawn plainly: body, paper slot, a label coming out and the model's name;
// the highlighted variant on a warm ground with a strong frame.
QPixmap modelPicture(const QString& name, bool highlighted) {
    QPixmap picture(kPictureWidth, kPictureHeight);
    picture.fill(highlighted ? QColor(255, 236, 150) : QColor(245, 245, 245));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(90, 100, 115));
    p.drawRoundedRect(QRectF(14, 34, 90, 62), 8, 8);
    p.setBrush(QColor(40, 40, 48));
    p.drawRect(QRectF(28, 44, 62, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(34, 50, 50, 30));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    for (int x = 40; x < 78; x += 4)
        p.drawLine(x, 56, x, 70);
    p.setBrush(highlighted ? QColor(40, 170, 70) : QColor(150, 150, 150));
    p.drawEllipse(QPointF(94, 86), 4, 4);
    QFont font = p.font();
    font.setPixelSize(13);
    font.setBold(highlighted);
    p.setFont(font);
    p.setPen(QColor(20, 20, 20));
    p.drawText(QRectF(2, 102, kPictureWidth - 4, 44), Qt::AlignCenter | Qt::TextWordWrap, name);
    if (highlighted) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(220, 40, 40), 4));
        p.drawRect(QRectF(2, 2, kPictureWidth - 4, kPictureHeight - 4));
    }
    return picture;
}

// Models 7 and 8 get fixed captions instead of their hint; any other hint has each ':' turned into
// a space, where the word-wrapped caption can break.
QString pictureName(const PrinterModel& model) {
    if (model.button == 7) return QStringLiteral("기타");
    if (model.button == 8) return QStringLiteral("직접지정");
    QString name = model.hint;
    return name.replace(QLatin1Char(':'), QLatin1Char(' '));
}

} // namespace

TfPR0001::TfPR0001(QWidget* owner) : TfPR000W(owner) {
    setObjectName(QStringLiteral("fPR0001"));
    setWindowTitle(QStringLiteral("프린터설정-"));
    move(0, 0);
    // Nine buttons plus 24 wide, and the base dialog's 470 height plus the bar: 1149 by 643.
    resize(9 * kButtonWidth + 24, 470 + kBarHeight + 8);
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    // All plain pictures come first and all highlighted ones after. Highlight adds 9 to reach a
    // highlighted picture, which lands on the same model while all() lists nine.
    for (const PrinterModel& model : PrinterModels::all())
        ImageList1 << modelPicture(pictureName(model), false);
    for (const PrinterModel& model : PrinterModels::all())
        ImageList1 << modelPicture(pictureName(model), true);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setGeometry(8, 4, 9 * kButtonWidth, kButtonHeight);
    for (const PrinterModel& model : PrinterModels::all()) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QStringLiteral("TB%1").arg(model.button));
        // A button's place comes from its model number, not its position in the list: button 3
        // starts at x 250.
        b->setGeometry((model.button - 1) * kButtonWidth, 0, kButtonWidth, kButtonHeight);
        b->setIconSize(QSize(kPictureWidth, kPictureHeight));
        b->setToolTip(model.hint);
        const int button = model.button;
        connect(b, &QToolButton::clicked, this, [this, button] { TB8Click(button); });
        TB << b;
        // TB and m_imageIndex grow in list order; Highlight and ImageIndex read position i as
        // button i + 1.
        m_imageIndex << -1;
    }
    Highlight({});

    // The two registrations sit under the bar, each with its prompt.
    int top = kBarHeight + 4;
    for (const char* name : {"GroupBox1", "GroupBox2"}) {
        // The base constructor put the boxes at y 8 and 108; shifting by 169 moves them to 177 and
        // 277, under the bar.
        if (auto* box = findChild<QGroupBox*>(QString::fromLatin1(name))) {
            box->move(box->x(), box->y() + top);
        }
    }
    auto* orderPrompt = new QLabel(QStringLiteral("주문서양식을 설정해 주세요."), this);
    orderPrompt->setGeometry(630, kBarHeight + 40, 300, 21);
    auto* labelPrompt = new QLabel(QStringLiteral("기표지양식을 설정해 주세요."), this);
    labelPrompt->setGeometry(630, kBarHeight + 140, 300, 21);

    // The one button shown is the printer setup; closing goes with the tab.
    CA->move(630, kBarHeight + 8);
    CA->SetVisibleButtons(TButtonSet{Nick1B});
    // The base dialog hid its navigator; this screen shows it beside the registrations.
    CA->show();
}

TfPR0001::~TfPR0001() = default;

void TfPR0001::Highlight(const QList<int>& buttons) {
    for (int i = 0; i < TB.size(); ++i) {
        // Example: for buttons {2}, position 1 gets picture 10, its highlighted variant, and every
        // other position its plain picture.
        const int index = buttons.contains(i + 1) ? i + 9 : i;
        m_imageIndex[i] = index;
        TB[i]->setIcon(QIcon(ImageList1.at(index)));
    }
}

void TfPR0001::wf_PrintForm_Find() {
    // The base refills ComboBox1 with nothing chosen and then chooses only the stored printer, so
    // an index of 0 or more means that printer was found.
    TfPR000W::wf_PrintForm_Find();
    // Only a stored printer that is still installed lights its model.
    Highlight(ComboBox1->currentIndex() >= 0 ? PrinterModels::Highlighted(ComboBox1->currentText())
                                             : QList<int>());
}

void TfPR0001::TB8Click(int button) {
    const auto confirm = [this](const QString& text) {
        ShowMsgDlg(text, mkConfirmation, TMessageButtons{mbYes}, QStringLiteral("확인"), this);
    };
    // Only the text is checked, so a form name typed over the list passes.
    if (Combo2->currentText().isEmpty()) {
        confirm(QStringLiteral(" 송장양식을 먼저 설정해 주세요."));
        return;
    }
    if (button == 8) {
        confirm(PrinterModels::model(8).message);
        return;
    }
    wf_toolClick(button);
}

void TfPR0001::wf_toolClick(int button) {
    const PrinterModel& model = PrinterModels::model(button);
    // Without a configured server the address would be a bare path: nothing is opened then.
    const QString server = AppSettings::downloadServerUrl().trimmed();
    // A model without a driver file, or an empty OpenUrl, opens nothing either; the message below
    // is shown in every case.
    if (!model.driverFile.isEmpty() && !server.isEmpty() && OpenUrl)
        OpenUrl(QUrl(PrinterModels::DriverUrl(server, model.driverFile)));
    ShowMessage(model.message, this);
}
