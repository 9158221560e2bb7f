#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sabel 로그인"));
    QWidget window;
    window.setWindowTitle(QApplication::applicationName());
    window.setFixedSize(382, 300);
    window.show();
    return QApplication::exec();
}
