#include "shell/mainform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillstep"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLSTEP_VERSION));

    TfrmQuillstep mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
