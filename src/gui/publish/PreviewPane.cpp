#include "gui/publish/PreviewPane.h"

#include "core/common/ProgramModule.h"
#include "gui/publish/PreviewViewInterface.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPluginLoader>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

using namespace Qt::StringLiterals;

TPreviewPane::TPreviewPane(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setContentsMargins(6, 4, 6, 4);
    m_message->hide();
    layout->addWidget(m_message);

    // Above the message and the view; hidden until an account gives it something to choose.
    m_choiceRow = new QWidget(this);
    m_choiceRow->setAccessibleName(tr("Preview choice"));
    auto *row = new QHBoxLayout(m_choiceRow);
    row->setContentsMargins(6, 4, 6, 4);
    auto *caption = new QLabel(tr("Preview as:"), m_choiceRow);
    m_previewAs = new QComboBox(m_choiceRow);
    m_previewAs->setObjectName(u"cmbPreviewAs"_s);
    m_previewAs->setAccessibleName(tr("Preview as"));
    m_previewAs->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caption->setBuddy(m_previewAs);
    m_previewAs->addItem(EntryChoiceText());
    row->addWidget(caption);
    row->addWidget(m_previewAs);
    row->addStretch();
    // The row keeps its own height; the page below takes the rest.
    m_choiceRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_choiceRow->hide();
    layout->insertWidget(0, m_choiceRow);
    connect(m_previewAs, &QComboBox::activated, this, [this] { emit previewAsChanged(); });
}

QString TPreviewPane::EntryChoiceText()
{
    return tr("The entry as written");
}

void TPreviewPane::SetPreviewChoices(const QStringList &accountNames, bool shown)
{
    const int chosen = PreviewAccount();
    const QString chosenName = m_previewAs->currentText();
    QStringList items{EntryChoiceText()};
    for (const QString &name : accountNames)
        items << name;
    QStringList present;
    for (int index = 0; index < m_previewAs->count(); ++index)
        present << m_previewAs->itemText(index);
    if (present != items) {
        m_previewAs->clear();
        m_previewAs->addItems(items);
        // The same account stays chosen when it is still there; its place may have moved.
        const int again = chosen < 0 ? 0 : int(items.indexOf(chosenName));
        m_previewAs->setCurrentIndex(again < 0 ? 0 : again);
    }
    if (!shown)
        m_previewAs->setCurrentIndex(0);
    m_choiceRow->setVisible(shown);
}

void TPreviewPane::FollowChoiceOf(const TPreviewPane &other)
{
    QStringList items;
    for (int index = 0; index < other.m_previewAs->count(); ++index)
        items << other.m_previewAs->itemText(index);
    QStringList present;
    for (int index = 0; index < m_previewAs->count(); ++index)
        present << m_previewAs->itemText(index);
    if (present != items) {
        m_previewAs->clear();
        m_previewAs->addItems(items);
    }
    m_previewAs->setCurrentIndex(other.m_previewAs->currentIndex());
    m_choiceRow->setVisible(!other.m_choiceRow->isHidden());
}

int TPreviewPane::PreviewAccount() const
{
    return m_previewAs->currentIndex() - 1;
}

QString TPreviewPane::PluginBaseName()
{
    return u"quillstep_webview"_s;
}

QStringList TPreviewPane::DefaultPluginSearchPaths()
{
    // The web view lies where the program's other modules do.
    return DefaultModuleSearchPaths();
}

QString TPreviewPane::SandboxProblem(uint effectiveUserId, const QProcessEnvironment &environment)
{
    if (effectiveUserId != 0)
        return {};
    // The web engine takes any value of this variable, even an empty one, as "no sandbox".
    if (environment.contains(u"QTWEBENGINE_DISABLE_SANDBOX"_s))
        return {};
    const QStringList flags =
        environment.value(u"QTWEBENGINE_CHROMIUM_FLAGS"_s).split(u' ', Qt::SkipEmptyParts);
    if (flags.contains(u"--no-sandbox"_s))
        return {};
    return tr("the program runs as root, where the web engine does not start with its sandbox on "
              "(QTWEBENGINE_DISABLE_SANDBOX=1 switches the sandbox off)");
}

QString TPreviewPane::ErrorText() const
{
    return m_plainView ? m_message->text() : QString();
}

QWidget *TPreviewPane::LoadWebView(QString &failure)
{
    QStringList failures;
    for (const QString &folder : std::as_const(m_searchPaths)) {
        QPluginLoader loader(QDir(folder).filePath(PluginBaseName()));
        // A plugin stays loaded for the rest of the run; its view is a child of this pane.
        QObject *root = loader.instance();
        m_factory = qobject_cast<IPreviewViewFactory *>(root);
        if (m_factory)
            return m_factory->CreateView(this, [this](bool ok) { emit loadFinished(ok); });
        if (QFileInfo::exists(loader.fileName()) || root)
            failures << loader.errorString();
    }
    failure = tr("the web view module \"%1\" could not be loaded").arg(PluginBaseName());
    if (failures.isEmpty())
        failure += u' ' + tr("(looked for in: %1)").arg(m_searchPaths.join(u", "_s));
    else
        failure += u" ("_s + failures.join(u' ') + u')';
    return nullptr;
}

void TPreviewPane::UsePlainView(const QString &reason)
{
    const QString text = tr("The web preview cannot start: %1; showing a plain preview").arg(reason);
    m_message->setText(text);
    m_message->show();
    m_plainView = new QTextBrowser(this);
    // The page stays put: links in an entry are not followed inside the preview.
    m_plainView->setOpenLinks(false);
    static_cast<QVBoxLayout *>(layout())->addWidget(m_plainView, 1);
    m_plainView->show();
    emit logMessage(text, 0, TLogColour::Red);
}

void TPreviewPane::CreateView()
{
    if (m_tried)
        return;
    m_tried = true;

    // Checked before the plugin is loaded: a web engine that refuses to start ends the program.
    QString failure = SandboxProblem(::geteuid(), QProcessEnvironment::systemEnvironment());
    if (failure.isEmpty())
        m_view = LoadWebView(failure);
    if (m_view)
        static_cast<QVBoxLayout *>(layout())->addWidget(m_view, 1);
    else
        UsePlainView(failure);
}

void TPreviewPane::ShowFile(const QString &path)
{
    CreateView();
    const QUrl url = QUrl::fromLocalFile(path);
    if (m_view) {
        m_factory->Load(m_view, url);
        return;
    }
    // QTextBrowser keeps the page of an address it already shows; reload reads the file again.
    // The page shown again keeps its place: the share of it scrolled past is carried over.
    QScrollBar *bar = m_plainView->verticalScrollBar();
    const bool again = m_plainView->source() == url;
    const double ratio = again && bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
    if (again)
        m_plainView->reload();
    else
        m_plainView->setSource(url, QTextDocument::HtmlResource);
    // Reported after returning, like the web view's loads, once the page is laid out.
    const bool ok = QFileInfo(path).isReadable();
    QTimer::singleShot(0, this, [this, ok, ratio] {
        QScrollBar *bar = m_plainView->verticalScrollBar();
        bar->setValue(int(ratio * bar->maximum() + 0.5));
        emit loadFinished(ok);
    });
}
