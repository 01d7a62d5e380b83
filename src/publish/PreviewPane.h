#pragma once

#include <QStringList>
#include <QWidget>

class IPreviewViewFactory;
class QLabel;
class QStackedLayout;

// The Preview page's content: a web view showing a local file. The view comes from a plugin
// that is loaded, and the view created, only the first time a file is shown, so the program
// starts without the web engine. Without the plugin it shows a message instead.
class PreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPane(QWidget *parent = nullptr);

    // Shows the file (loads the plugin and creates the view on first use); showing the same
    // file again reloads it.
    void showFile(const QString &path);

    // The web view, or nullptr before the first showFile or when the plugin is missing.
    QWidget *view() const { return m_view; }
    // The message shown when the plugin could not be loaded; empty otherwise.
    QString errorText() const;

    // Folders searched for the plugin, in order: the program's folder, the installed plugin
    // folder and the build tree's.
    static QStringList defaultPluginSearchPaths();
    // Replaces the folders searched; takes effect only before the first showFile.
    void setPluginSearchPaths(const QStringList &folders) { m_searchPaths = folders; }
    static QString pluginBaseName();

signals:
    // Emitted when the view has finished loading a file.
    void loadFinished(bool ok);

private:
    bool createView();

    QStringList m_searchPaths = defaultPluginSearchPaths();
    QStackedLayout *m_stack = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_view = nullptr;
    IPreviewViewFactory *m_factory = nullptr;
    bool m_tried = false;
};
