#include "gui/publish/webview/WebPreviewPlugin.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Where a view keeps the place of a page that is being loaded again.
constexpr char ScrollRatioProperty[] = "quillstepScrollRatio";
} // namespace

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
    // A page loaded again goes back to the share of it that was scrolled past before.
    connect(view, &QWebEngineView::loadFinished, view, [view](bool ok) {
        const double ratio = view->property(ScrollRatioProperty).toDouble();
        view->setProperty(ScrollRatioProperty, QVariant());
        if (ok && ratio > 0)
            view->page()->runJavaScript(
                u"window.scrollTo(0, %1 * (document.documentElement.scrollHeight - window.innerHeight));"_s
                    .arg(ratio));
    });
    if (loadFinished)
        connect(view, &QWebEngineView::loadFinished, view, std::move(loadFinished));
    return view;
}

void TWebPreviewPlugin::Load(QWidget *view, const QUrl &url)
{
    auto *webView = qobject_cast<QWebEngineView *>(view);
    if (!webView)
        return;
    // The load runs in the web engine's own processes; the window goes on meanwhile.
    if (webView->url() == url) {
        QWebEnginePage *page = webView->page();
        const double room = page->contentsSize().height() - webView->height();
        if (room > 0)
            webView->setProperty(ScrollRatioProperty,
                                 std::clamp(page->scrollPosition().y() / room, 0.0, 1.0));
    }
    webView->load(url);
}
