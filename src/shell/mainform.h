#pragma once

#include <QMainWindow>

// The main window: the entry editor, its commands and the log.
class TfrmQuillstep : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmQuillstep(QWidget *parent = nullptr);
};
