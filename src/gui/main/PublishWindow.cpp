#include "gui/main/PublishWindow.h"

#include "gui/main/ProgramState.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/HandlerGuard.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/UserPrompts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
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
    // The history is opened by the first run that records in it, not at start.
    publisher.history = [state = &m_parts.state] { return state->History(); };
    m_parts.stopCommand.setVisible(false);
    m_parts.stopCommand.setEnabled(false);
    connect(&m_parts.stopCommand, &QAction::triggered, this, [this] {
        if (!publisher.Running())
            return;
        publisher.Stop();
        m_parts.stopCommand.setEnabled(false);
        SetStatus(tr("Stopping..."));
    });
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
    // Between the steps of a run, repaints and timers run; clicks and keys are handled while a
    // transfer is on the wire.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TPublishWindow::BeginBusy()
{
    // The window stays usable during a run: the pointer says "working", not "wait".
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The tool buttons and the two submenu commands (with Ctrl+P) start runs; both kinds of
    // object carry the "enabled" property.
    m_disabled.clear();
    for (QObject *command : std::as_const(m_parts.runCommands)) {
        m_disabled.emplace_back(command, command->property("enabled").toBool());
        command->setProperty("enabled", false);
    }
    m_parts.lockEntry(true);
    m_parts.stopCommand.setEnabled(true);
    m_parts.stopCommand.setVisible(true);
    if (!m_progressBar) {
        m_progressText = new QLabel(&m_parts.statusBar);
        m_progressText->setObjectName(u"runProgressText"_s);
        m_progressBar = new QProgressBar(&m_parts.statusBar);
        m_progressBar->setObjectName(u"runProgress"_s);
        m_progressBar->setMaximumWidth(160);
        m_progressBar->setTextVisible(false);
        // A label is read by its text (the step); what it is for goes in its description.
        m_progressText->setAccessibleDescription(tr("Run step"));
        m_progressBar->setAccessibleName(tr("Run progress"));
        m_parts.statusBar.addPermanentWidget(m_progressText);
        m_parts.statusBar.addPermanentWidget(m_progressBar);
    }
    m_progressText->clear();
    m_progressBar->setRange(0, 0); // moving until the first step is known
    m_progressText->show();
    m_progressBar->show();
}

void TPublishWindow::ShowProgress(const QString &text, int step, int steps)
{
    if (!m_progressBar)
        return;
    m_progressText->setText(text);
    m_progressBar->setRange(0, steps);
    m_progressBar->setValue(step - 1);
}

void TPublishWindow::EndBusy()
{
    for (const auto &[command, enabled] : m_disabled)
        if (command)
            command->setProperty("enabled", enabled);
    m_disabled.clear();
    m_parts.stopCommand.setVisible(false);
    m_parts.stopCommand.setEnabled(false);
    m_parts.lockEntry(false);
    if (m_progressBar) {
        m_progressText->hide();
        m_progressBar->hide();
    }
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

void TPublishWindow::ErrorMessage(const QString &caption, const QString &text)
{
    m_parts.prompts.ErrorMessage(&m_parts.window, caption, text);
}

void TPublishWindow::Error(const QString &text)
{
    ShowHandlerError(m_parts.prompts, &m_parts.window, text);
}

TCopyChoice TPublishWindow::AskAboutHeldCopy(const QString &target, bool published, bool publish)
{
    const QString held = published ? tr("published") : tr("as a draft");
    const QString updated = publish ? tr("it is then published") : tr("it is then a draft");
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Enter updates the copy: the safe answer never makes a second post.
    const QMessageBox::StandardButton answer = m_parts.prompts.Question(
        &m_parts.window, tr("Posted Already"),
        tr("%1 holds this entry already (%2).\n\nYes: update that copy (%3).\nNo: post a second copy.\n"
           "Cancel: leave this blog out.")
            .arg(target, held, updated),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    QApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Yes:
        return TCopyChoice::Update;
    case QMessageBox::No:
        return TCopyChoice::PostAnother;
    default:
        return TCopyChoice::Skip;
    }
}

bool TPublishWindow::AskPostWithoutPictures(const QStringList &targets)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Enter leaves the blogs out: nothing is posted that the user did not see whole.
    const QMessageBox::StandardButton answer = m_parts.prompts.Question(
        &m_parts.window, tr("Pictures Not Taken"),
        tr("These blogs cannot take pictures: their accounts speak the Blogger interface.\n\n%1\n\n"
           "Yes: post to them with the entry's pictures left out.\nNo: leave them out of this run.")
            .arg(targets.join(u'\n')),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QApplication::restoreOverrideCursor();
    return answer == QMessageBox::Yes;
}

void TPublishWindow::ClearEntry()
{
    m_parts.clearEntry();
}

void TPublishWindow::ShowOptions(int page)
{
    m_parts.showOptions(page);
}
