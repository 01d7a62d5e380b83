/*
 * Gives the main window its title and starting size.
 */
#include "shell/mainform.h"

TfrmQuillstep::TfrmQuillstep(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quillstep"));
    resize(800, 600);
}
