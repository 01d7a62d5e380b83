#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;

// Help > About: the program's name, version, what it is and its credits, with Close.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    QLabel *imgProgram = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblWhat = nullptr;
    QLabel *lblCredits = nullptr;
    QDialogButtonBox *buttons = nullptr;
};
