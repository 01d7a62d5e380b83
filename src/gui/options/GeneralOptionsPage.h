#pragma once

#include "gui/options/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class TSpinEdit;

// The controls of the Options page by their names; the options dialog carries the same names.
struct TGeneralOptionsControls
{
    QGroupBox *gbGeneral = nullptr;
    QCheckBox *chkLoadDraft = nullptr;
    QCheckBox *chkNewBlogOnPost = nullptr;
    TSpinEdit *txtLogLevel = nullptr;
    TSpinEdit *txtPictureSide = nullptr;    // pictures longer than this are offered to be scaled down
    TSpinEdit *txtPictureQuality = nullptr; // the JPEG quality of a scaled copy
    TSpinEdit *txtCallsPerServer = nullptr; // how many calls of a run go to one server at a time
    QGroupBox *gbSpelling = nullptr;
    QComboBox *cboDictionaries = nullptr;
    QCheckBox *cbSpellAuto = nullptr;
    QCheckBox *cbSpellIgnoreSingle = nullptr;
    QCheckBox *cbSpellIgnorenum = nullptr;
    QCheckBox *cbSpellApos = nullptr;
    QGroupBox *gbProxy = nullptr;
    QCheckBox *chkUseProxy = nullptr;
    QLineEdit *txtProxyHost = nullptr;
    TSpinEdit *txtProxyPort = nullptr;
    QCheckBox *chkBasicAuth = nullptr;
    QLineEdit *txtProxyUsername = nullptr;
    QLineEdit *txtProxyPassword = nullptr;
    QGroupBox *gbStyleSheet = nullptr;
    QPlainTextEdit *memStyleSheet = nullptr;
};

// "Options": the general settings, spell checking, the proxy and the style sheet. What is
// changed here reaches the context only through Apply, when the dialog closes with OK.
class TGeneralOptionsPage : public TOptionsPage, public TGeneralOptionsControls
{
    Q_OBJECT

public:
    explicit TGeneralOptionsPage(TOptionsContext &context, QWidget *parent = nullptr);

    // Shows the context's proxy, style sheet, general and spelling settings.
    void Fill() override;
    // Stores what the page shows in the context and settles the dictionary and spelling options.
    void Apply() override;

    void chkUseProxyClick();
    void chkBasicAuthClick();
};
