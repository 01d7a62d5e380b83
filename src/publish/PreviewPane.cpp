/*
 * Shows a local file in a view supplied by a plugin, or a label with an explanation when none
 * loads. showFile calls createView, which searches the folders once and keeps the factory and view
 * it finds for later calls. Label and view share one stacked layout, so the view covers the label
 * once it exists.
 */
#include "publish/PreviewPane.h"

#include "publish/PreviewViewInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPluginLoader>
#include <QStackedLayout>
#include <QUrl>

using namespace Qt::StringLiterals;

PreviewPane::PreviewPane(QWidget *parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_message = new QLabel(this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stack->addWidget(m_message);
}

QString PreviewPane::pluginBaseName()
{
    return u"quillstep_webview"_s;
}

QStringList PreviewPane::defaultPluginSearchPaths()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList paths{programFolder};
#ifdef QUILLSTEP_PLUGIN_INSTALL_DIR
    // Relative to the installed program, e.g. bin/../lib/quillstep.
    paths << QDir::cleanPath(programFolder + u'/' + QStringLiteral(QUILLSTEP_PLUGIN_INSTALL_DIR));
#endif
#ifdef QUILLSTEP_PLUGIN_BUILD_DIR
    paths << QStringLiteral(QUILLSTEP_PLUGIN_BUILD_DIR);
#endif
    // Keeps the first of equal folders, so the search order stands.
    paths.removeDuplicates();
    return paths;
}

QString PreviewPane::errorText() const
{
    // Before the first attempt the label is still empty, so this gives an empty string then too.
    return m_view ? QString() : m_message->text();
}

bool PreviewPane::createView()
{
    if (m_tried)
        return m_view != nullptr;
    // Set before the search, so a failure is final too: later calls return false without probing
    // the folders again.
    m_tried = true;

    QStringList failures;
    for (const QString &folder : m_searchPaths) {
        QPluginLoader loader(QDir(folder).filePath(pluginBaseName()));
        // A plugin stays loaded for the rest of the run; its view is a child of this pane.
        QObject *root = loader.instance();
        m_factory = qobject_cast<IPreviewViewFactory *>(root);
        if (m_factory) {
            m_view = m_factory->createView(this, [this](bool ok) { emit loadFinished(ok); });
            m_stack->addWidget(m_view);
            m_stack->setCurrentWidget(m_view);
            return true;
        }
        // A folder without the module adds nothing; if that holds for all of them, the message
        // lists the folders instead.
        if (QFileInfo::exists(loader.fileName()) || root)
            failures << loader.errorString();
    }
    QString text = tr("The preview is not available: the web view module \"%1\" could not be loaded.")
                       .arg(pluginBaseName());
    if (failures.isEmpty())
        text += u' ' + tr("It was looked for in: %1.").arg(m_searchPaths.join(u", "_s));
    else
        text += u' ' + failures.join(u' ');
    m_message->setText(text);
    return false;
}

void PreviewPane::showFile(const QString &path)
{
    if (createView())
        m_factory->load(m_view, QUrl::fromLocalFile(path));
}
