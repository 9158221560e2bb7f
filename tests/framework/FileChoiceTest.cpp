#include "framework/kit/FileChoice.h"

#include <QFileDialog>
#include <QLineEdit>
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
