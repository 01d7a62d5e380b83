#pragma once

#include "core/common/LogColour.h"

#include <QStringList>
#include <QWidget>

class IPreviewViewFactory;
class QComboBox;
class QLabel;
class QProcessEnvironment;
class QTextBrowser;

// The Preview page's content: a web view showing a local file. The view comes from a plugin
// that is loaded, and the view created, only the first time a file is shown, so the program
// starts without the web engine. When the web view cannot start (the plugin is missing, or the
// web engine would refuse to run and end the program), the page is shown in a plain rich-text
// view instead, under a line that says why. Above the view, a "Preview as" choice picks whether the
// page is the entry as written (the first choice) or the copy one account gets.
class TPreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit TPreviewPane(QWidget *parent = nullptr);

    // Shows the file (chooses and creates the view on first use); showing the same file again
    // reloads it.
    void ShowFile(const QString &path);

    // The accounts the page can be shown as, in list order; the choice row is shown only when
    // `shown`. The choice stays on the account of the same name, else falls back to the entry.
    void SetPreviewChoices(const QStringList &accountNames, bool shown);
    // The index of the chosen account among those last set, or -1 for the entry as written.
    int PreviewAccount() const;
    QComboBox *PreviewAsBox() const { return m_previewAs; }
    // Takes the choices, the chosen one and whether the row shows from another pane of the entry.
    void FollowChoiceOf(const TPreviewPane &other);

    // The web view, or nullptr before the first ShowFile or when the plain view is used.
    QWidget *View() const { return m_view; }
    // The plain view used when the web view cannot start, or nullptr.
    QTextBrowser *PlainView() const { return m_plainView; }
    // Why the web view is not used; empty while it is (or before the first ShowFile).
    QString ErrorText() const;

    // Folders searched for the plugin, in order: the program's folder, the installed plugin
    // folder and the build tree's.
    static QStringList DefaultPluginSearchPaths();
    // Replaces the folders searched; takes effect only before the first ShowFile.
    void SetPluginSearchPaths(const QStringList &folders) { m_searchPaths = folders; }
    static QString PluginBaseName();
    // The first "Preview as" choice: the entry as written, with no account applied.
    static QString EntryChoiceText();

    // Why Qt WebEngine would end a process of this effective user and environment on its first
    // view, or an empty text when it can start: as root it refuses to run with its sandbox on.
    static QString SandboxProblem(uint effectiveUserId, const QProcessEnvironment &environment);

signals:
    // Emitted when the view has finished loading a file.
    void loadFinished(bool ok);
    // The user picked another entry in the "Preview as" choice.
    void previewAsChanged();
    // A line for the activity log: why the web view could not start, said once.
    void logMessage(const QString &message, int level, TLogColour colour);

private:
    // Creates the web view, or the plain view when it cannot start. Runs once.
    void CreateView();
    // The web view from the plugin; on failure nullptr and why in failure.
    QWidget *LoadWebView(QString &failure);
    void UsePlainView(const QString &reason);

    QStringList m_searchPaths = DefaultPluginSearchPaths();
    QLabel *m_message = nullptr;
    QWidget *m_choiceRow = nullptr;
    QComboBox *m_previewAs = nullptr;
    QWidget *m_view = nullptr;
    QTextBrowser *m_plainView = nullptr;
    IPreviewViewFactory *m_factory = nullptr;
    bool m_tried = false;
};
