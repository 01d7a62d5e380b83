#include "gui/main/PublishWindow.h"

#include "gui/publish/PostDialog.h"
#include "gui/widgets/BlogEditor.h"
#include "gui/widgets/HandlerGuard.h"
#include "gui/widgets/Pictures.h"
#include "gui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

TPublishWindow::TPublishWindow(TfrmQuillstep &window)
    : QObject(&window), frmBlogs(new TfrmBlogs(&window)),
      targets(*frmBlogs, *window.mnuPost, *window.mnuPostandpublish),
      publisher(window.accounts, window.settings, window.addressBook, *this, targets), m_window(window)
{
    targets.servicePicture = [](int type) { return ServicePicture(type); };
    targets.menuPicture = [](int index) { return MenuPicture(index); };
    targets.onBlogItem = [this](QAction *item, bool publish) {
        if (publish)
            mnuPostandPublishBlogClick(item);
        else
            mnuPostBlogClick(item);
    };
}

TPublishWindow::~TPublishWindow() = default;

void TPublishWindow::tbPostClick()
{
    publisher.tbPostClick();
    CloseIfRequested();
}

void TPublishWindow::tbPandPClick()
{
    publisher.tbPandPClick();
    CloseIfRequested();
}

void TPublishWindow::mnuPostandpublishClick()
{
    publisher.mnuPostandpublishClick();
    CloseIfRequested();
}

void TPublishWindow::PostMenuAboutToShow(QMenu *menu)
{
    if (m_menuDiscoveryQueued || publisher.Running() || !publisher.PostMenuNeedsDiscovery())
        return;
    m_menuDiscoveryQueued = true;
    // The menu is not placed yet while it announces itself; read its place once it is up.
    QTimer::singleShot(0, this, [this, menu = QPointer<QMenu>(menu)] {
        const QPoint position = menu ? menu->pos() : QPoint();
        // Closing the popups also ends a drop-down menu's own event loop; discovery then runs in
        // the window's loop, with no menu open.
        for (int guard = 0; guard < 16 && QApplication::activePopupWidget(); ++guard)
            QApplication::activePopupWidget()->close();
        QTimer::singleShot(0, this, [this, menu, position] { DiscoverForMenu(menu, position); });
    });
}

void TPublishWindow::DiscoverForMenu(QPointer<QMenu> menu, QPoint position)
{
    RunGuarded(m_window.Prompts(), &m_window, [this] { m_window.mnuPostandpublishClick(); });
    m_menuDiscoveryQueued = false;
    if (menu && !menu->actions().isEmpty() && m_window.isVisible() && !closeRequested)
        menu->popup(position);
}

void TPublishWindow::mnuPostBlogClick(QAction *item)
{
    publisher.mnuPostBlogClick(TPostTargets::BlogOf(item));
    CloseIfRequested();
}

void TPublishWindow::mnuPostandPublishBlogClick(QAction *item)
{
    publisher.mnuPostandPublishBlogClick(TPostTargets::BlogOf(item));
    CloseIfRequested();
}

void TPublishWindow::CloseIfRequested()
{
    if (!closeRequested || publisher.Running())
        return;
    closeRequested = false;
    m_window.close();
}

void TPublishWindow::WriteLog(const QString &message, int level, quint32 rgb)
{
    m_window.WriteLog(message, level,
                      QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)));
}

void TPublishWindow::SetStatus(const QString &text)
{
    m_window.SetStatusText(text);
}

void TPublishWindow::ProcessEvents()
{
    // Repaints and timers run; clicks and keys wait until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TPublishWindow::BeginBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The tool buttons and the two submenu commands (with Ctrl+P) start runs; both kinds of
    // object carry the "enabled" property.
    m_disabled.clear();
    const QList<QObject *> commands{m_window.tbPost, m_window.tbPandP, m_window.mnuPost->menuAction(),
                                    m_window.mnuPostandpublish->menuAction()};
    for (QObject *command : commands) {
        m_disabled.emplace_back(command, command->property("enabled").toBool());
        command->setProperty("enabled", false);
    }
}

void TPublishWindow::EndBusy()
{
    for (const auto &[command, enabled] : m_disabled)
        if (command)
            command->setProperty("enabled", enabled);
    m_disabled.clear();
    QApplication::restoreOverrideCursor();
}

std::optional<QString> TPublishWindow::InputPassword(const QString &caption, const QString &prompt)
{
    // The box is asked for in the middle of a run; it shows the normal pointer over it.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    std::optional<QString> answer = m_window.Prompts().Input(&m_window, caption, prompt, QString(), true);
    QApplication::restoreOverrideCursor();
    return answer;
}

void TPublishWindow::Message(const QString &caption, const QString &text)
{
    m_window.Prompts().Message(&m_window, caption, text);
}

void TPublishWindow::Error(const QString &text)
{
    ShowHandlerError(m_window.Prompts(), &m_window, text);
}

TEntry TPublishWindow::Entry() const
{
    return {m_window.txtTitle->text(), m_window.txtBlog->Lines().join(u"\r\n"_s),
            m_window.txtMood->currentText(), m_window.txtMusic->text()};
}

void TPublishWindow::ClearEntry()
{
    m_window.ClearEntry();
}

void TPublishWindow::ShowOptions(int page)
{
    m_window.ShowOptions(page);
}
