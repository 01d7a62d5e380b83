#include "gui/publish/webview/WebPreviewPlugin.h"

#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

// Qt WebEngine's own set-up: creates the OpenGL context that the web engine shares with the
// window and sets Qt::AA_ShareOpenGLContexts. Linked into a program, the module runs it before
// the application object exists; loaded later as a plugin it only warns, and the first view
// would find no shared context. It is exported (private API), so the plugin runs it itself.
namespace QtWebEngineCore {
void initialize();
}

QWidget *TWebPreviewPlugin::CreateView(QWidget *parent, std::function<void(bool ok)> loadFinished)
{
    QtWebEngineCore::initialize(); // does nothing once the shared context exists
    auto *view = new QWebEngineView(parent);
    // The page is written as UTF-8 without a charset declaration.
    view->settings()->setDefaultTextEncoding(u"UTF-8"_s);
    // The page is a file of its own, and pictures from the disk are shown by their file addresses.
    view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    if (loadFinished)
        connect(view, &QWebEngineView::loadFinished, view, std::move(loadFinished));
    return view;
}

void TWebPreviewPlugin::Load(QWidget *view, const QUrl &url)
{
    if (auto *webView = qobject_cast<QWebEngineView *>(view))
        webView->load(url);
}
