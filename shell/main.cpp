/*
 * Starts the Qt application with a plain 1024 by 768 main window and runs its event loop until it
 * quits.
 */
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SabelPrj"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Sabel"));
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
