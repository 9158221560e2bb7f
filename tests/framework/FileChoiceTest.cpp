#include "framework/kit/FileChoice.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "tests/support/ModalDriver.h"

#include <gtest/gtest.h>

// The program's application comes from the base form's tests beside these.

TEST(FileChoice, TheDialogStartsInTheFolderAndAddsTheSuffixToATypedName) {
    QTemporaryDir dir;
    QString caption;
    QString folder;
    auto watch = ModalWatch::on<QFileDialog>([&](QFileDialog* d) {
        caption = d->windowTitle();
        folder = d->directory().absolutePath();
        if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QStringLiteral("list"));
        QMetaObject::invokeMethod(d, "accept");
    });
    const QString chosen = ChooseFileName(nullptr, {.save = true,
                                                    .caption = QStringLiteral("Save Excel File"),
                                                    .filter = QStringLiteral("Excel (*.xlsx)"),
                                                    .suffix = QStringLiteral("xlsx"),
                                                    .folder = dir.path()});
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(caption, QStringLiteral("Save Excel File"));
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(chosen, QDir(dir.path()).filePath(QStringLiteral("list.xlsx")));
}

TEST(FileChoice, GivingUpAnswersNothing) {
    auto watch = ModalWatch::on<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(ChooseFileName(nullptr, {.caption = QStringLiteral("Open")}).isEmpty());
    EXPECT_TRUE(watch.seen());
}

TEST(FileChoice, AnInstalledHandlerAnswersWithoutAWindowAndHearsTheQuestion) {
    {
        ScopedFileAnswers answers({QStringLiteral("/tmp/a.xlsx")});
        EXPECT_EQ(ChooseFileName(nullptr, {.save = false, .filter = QStringLiteral("x (*.xls)")}),
                  QStringLiteral("/tmp/a.xlsx"));
        // Once the queue is empty, the user gives up.
        EXPECT_TRUE(ChooseFileName(nullptr, {.save = true}).isEmpty());
        ASSERT_EQ(answers.asked().size(), 2u);
        EXPECT_FALSE(answers.asked()[0].save);
        EXPECT_EQ(answers.asked()[0].filter, QStringLiteral("x (*.xls)"));
        EXPECT_TRUE(answers.asked()[1].save);
    }
    // Gone with its scope: the dialog is back.
    auto watch = ModalWatch::on<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(ChooseFileName(nullptr, {}).isEmpty());
    EXPECT_TRUE(watch.seen());
}

TEST(FileChoice, TheDialogSpeaksKorean) {
    struct Row {
        const char* name;
        bool save;
        QString accept;
    };
    const Row rows[] = {{"open", false, "열기(&O)"}, {"save", true, "저장(&S)"}};
    QTemporaryDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList shown;
        auto watch = ModalWatch::on<QFileDialog>([&](QFileDialog* d) {
            const auto* buttons = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            const QPushButton* accept = buttons == nullptr ? nullptr
                                        : row.save         ? buttons->button(QDialogButtonBox::Save)
                                                   : buttons->button(QDialogButtonBox::Open);
            const QPushButton* cancel =
                buttons == nullptr ? nullptr : buttons->button(QDialogButtonBox::Cancel);
            shown << (accept ? accept->text() : QString()) << (cancel ? cancel->text() : QString());
            for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                const auto* l = d->findChild<QLabel*>(QString::fromLatin1(label));
                shown << (l ? l->text() : QString());
            }
            d->reject();
        });
        ChooseFileName(nullptr, {.save = row.save, .folder = dir.path()});
        ASSERT_TRUE(watch.seen());
        EXPECT_EQ(shown, QStringList({row.accept, "취소",
                                      "다음에서 찾기:", "파일 이름(&N):", "파일 형식:"}));
    }
}
