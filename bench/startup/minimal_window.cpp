// The floor of start-up: a Qt Widgets program that shows one window of the main window's
// design size and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(600, 409);
    window.show();
    return QApplication::exec();
}
