#include "shell/mainform.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalSocket[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalSocket[0], &byte, 1);
}

// A request to end the program (the session logging out, Ctrl+C in a terminal) ends the event
// loop normally, so the main window is destroyed and writes its files as on Exit.
void QuitOnTerminationSignals(QApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSocket) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalSocket[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(g_signalSocket[1], &byte, 1);
        notifier->setEnabled(true);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillstep"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillstep"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLSTEP_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quillstep"));
    QuitOnTerminationSignals(app);

    TfrmQuillstep mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
