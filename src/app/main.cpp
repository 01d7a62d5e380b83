#include "core/common/Translations.h"
#include "gui/main/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <string_view>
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

// The names the program goes by, set on whichever application object runs.
void NameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quillstep"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLSTEP_VERSION));
}

// The command line: --help, --version and the draft to open.
struct TCommandLine
{
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;

    TCommandLine() : help(parser.addHelpOption()), version(parser.addVersionOption())
    {
        parser.setApplicationDescription(
            QCoreApplication::translate("CommandLine", "Writes a blog entry and posts it to many blogs."));
        parser.addPositionalArgument(
            QStringLiteral("draft"),
            QCoreApplication::translate("CommandLine", "A draft (.blog file) to open."),
            QCoreApplication::translate("CommandLine", "[draft]"));
    }
};

// Whether the command line asks only for an answer on the terminal (--help, --version).
bool AsksForHelpOrVersion(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            return false;
        if (argument == "-h" || argument == "--help" || argument == "--help-all" || argument == "-?" ||
            argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

// --help and --version are answered without a window system: from a terminal with no display, or
// over ssh, they still print and end. Options meant for the window system (-style, -platform, ...)
// are let pass here, as the window's application would take them.
[[noreturn]] void AnswerOnTheTerminal(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    NameTheProgram();
    InstallTranslations(app, QLocale::system());
    TCommandLine commandLine;
    commandLine.parser.parse(QCoreApplication::arguments());
    if (commandLine.parser.isSet(commandLine.version))
        commandLine.parser.showVersion();
    commandLine.parser.showHelp(0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (AsksForHelpOrVersion(argc, argv))
        AnswerOnTheTerminal(argc, argv);
    QApplication app(argc, argv);
    NameTheProgram();
    QApplication::setApplicationDisplayName(QStringLiteral("Quillstep"));
    QApplication::setDesktopFileName(QStringLiteral("quillstep"));
    // The texts in the language of the session, Qt's own (standard buttons, the editor's menu) too.
    InstallTranslations(app, QLocale::system());
    TCommandLine commandLine;
    commandLine.parser.process(app);
    const QStringList drafts = commandLine.parser.positionalArguments();
    TMainWindowSeams seams;
    seams.created = [&app](TfrmQuillstep &window) { EndOnTerminationSignals(app, window); };
    TfrmQuillstep mainWindow(DefaultAppFolder(), std::move(seams));
    if (!drafts.isEmpty())
        mainWindow.OpenStartFile(drafts.front());
    mainWindow.show();
    return QApplication::exec();
}
