#include "shell/mainform.h"

#include <QtTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void titleIsProgramName()
    {
        TfrmQuillstep window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Quillstep"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
