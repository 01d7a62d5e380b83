#include "gui/main/PublishWindow.h"

#include "gui/main/ProgramState.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/HandlerGuard.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/UserPrompts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

TPublishWindow::TPublishWindow(TPublishWindowParts parts)
    : QObject(&parts.window), frmBlogs(new TfrmBlogs(&parts.window)),
      targets(*frmBlogs, parts.postMenu, parts.postAndPublishMenu),
      publisher(parts.state.accounts, parts.state.settings, parts.state.addressBook, *this, targets),
      m_parts(std::move(parts))
{
    targets.servicePicture = [](int type) { return ServicePicture(type); };
    // The submenu items carry the badge of their account's service.
    targets.menuPicture = [](int index) { return MenuPicture(index); };
}

TPublishWindow::~TPublishWindow() = default;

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
    RunGuarded(m_parts.prompts, &m_parts.window, [this] {
        if (discoverForMenu)
            discoverForMenu();
    });
    m_menuDiscoveryQueued = false;
    if (menu && !menu->actions().isEmpty() && m_parts.window.isVisible() && !closeRequested)
        menu->popup(position);
}

void TPublishWindow::WriteLog(const QString &message, int level, TLogColour colour)
{
    m_parts.writeLog(message, level, colour);
}

void TPublishWindow::SetStatus(const QString &text)
{
    m_parts.setStatus(text);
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
    for (QObject *command : std::as_const(m_parts.runCommands)) {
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
    std::optional<QString> answer = m_parts.prompts.Input(&m_parts.window, caption, prompt, QString(), true);
    QApplication::restoreOverrideCursor();
    return answer;
}

void TPublishWindow::Message(const QString &caption, const QString &text)
{
    m_parts.prompts.Message(&m_parts.window, caption, text);
}

void TPublishWindow::Error(const QString &text)
{
    ShowHandlerError(m_parts.prompts, &m_parts.window, text);
}

void TPublishWindow::ClearEntry()
{
    m_parts.clearEntry();
}

void TPublishWindow::ShowOptions(int page)
{
    m_parts.showOptions(page);
}
