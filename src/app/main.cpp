#include "core/common/Translations.h"
#include "gui/main/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

int g_signalSocket[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalSocket[0], &byte, 1);
}

// A request to end the program (the session logging out, Ctrl+C in a terminal) must be met within
// moments, whatever dialog, box or transfer is open: the main window keeps the entry and writes its
// files, and the process ends there (a logout follows up with SIGKILL, which would skip every save).
void EndOnTerminationSignals(QApplication &app, TfrmQuillstep &window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSocket) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalSocket[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier, &window] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(g_signalSocket[1], &byte, 1);
        notifier->setEnabled(false);
        window.EndForSignal();
        std::fflush(nullptr);
        ::_exit(0);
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
    // The texts in the language of the session, Qt's own (standard buttons, the editor's menu) too.
    InstallTranslations(app, QLocale::system());
    // --help and --version answer on the terminal and end here, before any window.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Writes a blog entry and posts it to many blogs."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("draft"),
                                 QCoreApplication::translate("CommandLine", "A draft (.blog file) to open."),
                                 QCoreApplication::translate("CommandLine", "[draft]"));
    parser.process(app);
    const QStringList drafts = parser.positionalArguments();
    TMainWindowSeams seams;
    seams.created = [&app](TfrmQuillstep &window) { EndOnTerminationSignals(app, window); };
    TfrmQuillstep mainWindow(DefaultAppFolder(), std::move(seams));
    if (!drafts.isEmpty())
        mainWindow.OpenStartFile(drafts.front());
    mainWindow.show();
    return QApplication::exec();
}
