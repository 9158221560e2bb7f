// Controls placed at fixed sizes grow to show their whole text in the font in use, towards the
// side with room, and never shrink. Runs in the edits test program, under its application.

#include "framework/edits/TextFit.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/ListGrid.h"
#include "platform/DecimalFormat.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

const QString kLong = QStringLiteral("수취인전화번호와 주소");

struct Form {
    QWidget window;
    Form() { window.resize(600, 200); }
    template <typename W> W* add(QRect at) {
        auto* w = new W(&window);
        w->setGeometry(at);
        return w;
    }
};

TEST(TextFit, EachKindGrowsUntilItsTextShows) {
    Form form;
    auto* label = form.add<QLabel>({10, 10, 20, 21});
    label->setText(kLong);
    auto* kcLabel = form.add<TkcLabel>({10, 40, 20, 21});
    kcLabel->SetCaption(kLong);
    auto* radio = form.add<QRadioButton>({10, 70, 20, 21});
    radio->setText(kLong);
    auto* check = form.add<QCheckBox>({10, 100, 20, 21});
    check->setText(kLong);
    auto* date = form.add<TkcCalEdit>({10, 130, 40, 21});
    date->setText(QStringLiteral("20261215"));
    auto* month = form.add<QLineEdit>({10, 160, 10, 21});
    month->setInputMask(QStringLiteral("9999-99;_"));
    for (QWidget* w : std::initializer_list<QWidget*>{label, kcLabel, radio, check, date, month}) {
        SCOPED_TRACE(w->metaObject()->className());
        const int before = w->width();
        ASSERT_GT(TextFit::missingWidth(w), 0);
        EXPECT_TRUE(TextFit::fit(w));
        EXPECT_EQ(TextFit::missingWidth(w), 0);
        EXPECT_GT(w->width(), before);
        EXPECT_EQ(w->x(), 10) << "room on the right: grows there";
    }
    EXPECT_EQ(TextFit::shownText(date), QStringLiteral("0000-00-00"));
    EXPECT_EQ(TextFit::shownText(month), QStringLiteral("0000-00"));
}

TEST(TextFit, NeverShrinksAndLeavesTextsItCannotMeasure) {
    Form form;
    auto* wide = form.add<QLabel>({10, 10, 300, 21});
    wide->setText(QStringLiteral("짧다"));
    auto* wrapped = form.add<QLabel>({10, 40, 20, 40});
    wrapped->setWordWrap(true);
    wrapped->setText(kLong);
    auto* rich = form.add<QLabel>({10, 90, 20, 21});
    rich->setText(QStringLiteral("<b>") + kLong + QStringLiteral("</b>"));
    auto* free = form.add<QLineEdit>({10, 120, 20, 21});
    free->setText(kLong);
    for (QWidget* w : std::initializer_list<QWidget*>{wide, wrapped, rich, free}) {
        const QRect before = w->geometry();
        EXPECT_FALSE(TextFit::fit(w));
        EXPECT_EQ(w->geometry(), before);
    }
}

TEST(TextFit, GrowsAwayFromItsNeighbour) {
    Form form;
    // A title with its edit right after it grows to the left.
    auto* title = form.add<QLabel>({100, 10, 20, 21});
    title->setText(kLong);
    form.add<QLineEdit>({125, 10, 100, 21});
    ASSERT_TRUE(TextFit::fit(title));
    EXPECT_LE(title->geometry().right(), 125 - 5) << "keeps a gap before the edit";
    EXPECT_LT(title->x(), 100);
    // A right-aligned label grows to the left even with room on the right.
    auto* right = form.add<QLabel>({300, 50, 20, 21});
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setText(kLong);
    ASSERT_TRUE(TextFit::fit(right));
    EXPECT_EQ(right->geometry().right(), 319);
    // A panel drawn behind the control is no neighbour.
    auto* strip = form.add<QLabel>({0, 80, 600, 40});
    strip->lower();
    auto* inside = form.add<QRadioButton>({10, 90, 20, 21});
    inside->setText(kLong);
    ASSERT_TRUE(TextFit::fit(inside));
    EXPECT_EQ(inside->x(), 10);
}

TEST(TextFit, ListColumnsAreAsWideAsTheirHeadings) {
    ListGrid grid;
    const int narrow =
        grid.addTextColumn(QStringLiteral("OWNZIP"), QStringLiteral("수화인우편번호"), 20);
    const int wide = grid.addTextColumn(QStringLiteral("DUNCDE"), QStringLiteral("송장"), 200);
    const int hidden = grid.addTextColumn(QStringLiteral("X"), QStringLiteral("숨김열"), 0);
    const QFontMetrics fm = grid.horizontalHeader()->fontMetrics();
    EXPECT_GT(grid.columnWidth(narrow), fm.horizontalAdvance(QStringLiteral("수화인우편번호")));
    EXPECT_EQ(grid.columnWidth(wide), 200);
    EXPECT_EQ(grid.columnWidth(hidden), 0);
}

// Whichever way a cell shows a column's numbers (as they are, in their plain form, or through a
// picture that rounds, groups and pads them), the few rows left to measure hold one that shows
// as wide as the widest: numbers of either sign, of any places and decimals, with nines and
// fives where rounding turns, checked against measuring every one.
TEST(TextFit, TheNumbersLeftToMeasureHoldTheWidestHoweverTheyShow) {
    const QFont font = QApplication::font();
    const QFontMetricsF fm(font);
    const QString pictures[] = {QStringLiteral("#,##0"),    QStringLiteral("#,##0.00"),
                                QStringLiteral("#,##0.##"), QStringLiteral("#,###.0"),
                                QStringLiteral("0.0"),      QStringLiteral("#.###")};
    std::mt19937 random(20261216);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const QString digits = QStringLiteral("0123456789995");
    for (int round = 0; round < 400; ++round) {
        const int decimals = pick(4);
        const bool grouped = pick(4) == 0; // as a list shows them, separators written in
        std::vector<QString> texts;
        for (int count = 1 + pick(8); count > 0; --count) {
            QString places = pick(2) ? QStringLiteral("9") : QString(digits[1 + pick(12)]);
            for (int n = pick(6); n > 0; --n)
                places += pick(2) ? QChar(u'9') : digits[pick(13)];
            if (pick(5) == 0) places = QStringLiteral("0");
            QString text = (pick(2) ? QStringLiteral("-") : QString()) + places;
            if (decimals > 0) {
                text += u'.';
                for (int n = 0; n < decimals; ++n)
                    text += digits[pick(13)];
            }
            texts.push_back(grouped ? FormatNumber(QStringLiteral("#,##0.000"), text.toDouble())
                                    : text);
        }
        TextFit::WidestValue widest(font);
        widest.begin(TextFit::WidestValue::Column::Numbers);
        for (size_t r = 0; r < texts.size(); ++r)
            ASSERT_TRUE(widest.add(texts[r], int(r)));
        const std::vector<int> kept = widest.rows();
        std::vector<std::function<QString(const QString&)>> ways = {
            [](const QString& t) { return t; },
            [](const QString& t) { return PlainNumber(ParseNumber(t)); },
        };
        for (const QString& picture : pictures) {
            ways.push_back([picture](const QString& t) {
                return FormatDecimal(picture, *Decimal::parse(QString(t).remove(u',')));
            });
            // A number edit's format rounds the double its value is, where a 5 at the place it
            // rounds at may fall either way: there only numbers it keeps whole.
            const qsizetype point = picture.indexOf(u'.');
            if (!grouped && point >= 0 && picture.size() - point - 1 >= decimals)
                ways.push_back(
                    [picture](const QString& t) { return FormatNumber(picture, ParseNumber(t)); });
        }
        for (size_t way = 0; way < ways.size(); ++way) {
            qreal all = 0, measured = 0;
            for (const QString& t : texts)
                all = std::max(all, fm.horizontalAdvance(ways[way](t)));
            for (int r : kept)
                measured = std::max(measured, fm.horizontalAdvance(ways[way](texts[size_t(r)])));
            EXPECT_EQ(measured, all)
                << "way " << way << " of {"
                << QStringList(texts.begin(), texts.end()).join(QStringLiteral(", ")).toStdString()
                << "}";
        }
    }
}

TEST(TextFit, InstalledItFitsOnShowAndOnANewText) {
    TextFit::install();
    TextFit::install(); // once is enough
    Form form;
    auto* label = form.add<QLabel>({10, 10, 20, 21});
    label->setText(QStringLiteral("차수"));
    auto* inLayout = new QLabel(kLong);
    auto* box = form.add<QWidget>({10, 100, 300, 60});
    (new QVBoxLayout(box))->addWidget(inLayout);
    form.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
    EXPECT_EQ(TextFit::missingWidth(label), 0);
    label->setText(kLong);
    EXPECT_TRUE(QTest::qWaitFor([&] { return TextFit::missingWidth(label) == 0; }));
    EXPECT_LE(TextFit::missingWidth(inLayout), 0) << "the layout gives it room itself";
}

} // namespace
