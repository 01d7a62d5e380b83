#pragma once

#include "gui/options/OptionsPage.h"

#include <QStringView>

class QGroupBox;
class QLabel;
class TLinkLabel;
class TScrollText;

// The product's home page, opened from the About page.
inline constexpr QStringView QuillstepHomePage = u"https://quillstep.example.org/";

// The controls of the About page by their names; the options dialog carries the same names.
struct TAboutControls
{
    QLabel *imgProgram = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    TLinkLabel *lblHome = nullptr;
    QGroupBox *gbCredits = nullptr;
    TScrollText *scrollCredits = nullptr;
};

// "About": the program's picture, name and version, its home page link and the credits, which
// scroll only while the page can be seen. It edits nothing.
class TAboutPage : public TOptionsPage, public TAboutControls
{
    Q_OBJECT

public:
    explicit TAboutPage(TOptionsContext &context, QWidget *parent = nullptr);

    // Nothing: the version line is set each time the dialog is shown (ShowVersion).
    void Fill() override;
    // Nothing: the page holds no settings.
    void Apply() override;

    // Sets the version line from the program file's version.
    void ShowVersion();
    void lblHomeClick();
    void tsAboutShow();
    void tsAboutHide();

protected:
    // The page is shown and hidden as its tab comes to the front or leaves it, and as the dialog
    // opens and closes.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
