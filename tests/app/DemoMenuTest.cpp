// The demo menu offers only screens that open: every program row of the demo's menu names a
// screen class the client registers, as the menu opens it, and the demo logins' rights name rows
// of that menu. Read from the demo files themselves: the tests' database holds more menu rows.

#include "app/RegisterScreens.h"
#include "framework/ScreenRegistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The value tuples of every "INSERT INTO <table>" statement of a demo file, each as its quoted
// texts in order.
QList<QStringList> demoRows(const char* file, const QString& table) {
    QFile f(QStringLiteral(VEL_DEMO_DIR "/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << f.fileName().toStdString();
        return {};
    }
    const QString sql = QString::fromUtf8(f.readAll());
    const QRegularExpression statement(
        QStringLiteral("INSERT INTO %1 \\([^)]*\\) VALUES(.*?);").arg(table),
        QRegularExpression::DotMatchesEverythingOption);
    // One tuple a line; texts may hold brackets.
    const QRegularExpression tuple(QStringLiteral("^\\s*\\((.*)\\),?\\s*$"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpression text(QStringLiteral("'([^']*)'"));
    QList<QStringList> rows;
    for (const auto& s : statement.globalMatch(sql)) {
        for (const auto& t : tuple.globalMatch(s.captured(1))) {
            QStringList texts;
            for (const auto& v : text.globalMatch(t.captured(1)))
                texts << v.captured(1);
            rows << texts;
        }
    }
    return rows;
}

} // namespace

TEST(DemoMenu, EveryProgramInUseOpensARegisteredScreen) {
    RegisterAllScreens();
    // PRONUM, PROIDD, PRONME, PRODSC, USEGBN
    const QList<QStringList> menu = demoRows("shell.sql", QStringLiteral("J130"));
    ASSERT_GT(menu.size(), 20);
    for (const QStringList& row : menu) {
        ASSERT_EQ(row.size(), 5);
        if (row.at(1) == QLatin1String("GRP") || row.at(4) != QLatin1String("Y")) continue;
        SCOPED_TRACE((row.at(0) + QLatin1Char(' ') + row.at(2)).toStdString());
        const QString className = ScreenClassBinding::className(row.at(1));
        // The menu opens the class by its first eight characters.
        EXPECT_EQ(className.left(8), className) << "a code longer than six characters";
        EXPECT_TRUE(ScreenRegistry::contains(className.left(8)))
            << className.toStdString() << " is not registered";
    }
}

TEST(DemoMenu, EveryRightNamesARowOfTheMenu) {
    QStringList menu;
    for (const QStringList& row : demoRows("shell.sql", QStringLiteral("J130")))
        menu << row.value(0);
    // USERID, PRDLVL, PRDNME
    const QList<QStringList> rights = demoRows("masters.sql", QStringLiteral("J131"));
    ASSERT_GT(rights.size(), 20);
    for (const QStringList& right : rights)
        EXPECT_TRUE(menu.contains(right.value(1)))
            << right.join(QLatin1Char(' ')).toStdString() << " names no row of the menu";
}
