// The bands above the editor in a window too narrow for a row of them: a band without room wraps
// onto a row of its own, the title field stays usable, and the stored layout is not touched.
#include "core/common/Translations.h"
#include "core/store/ConfigurationFile.h"
#include "gui/main/MainWindow.h"
#include "gui/widgets/Band.h"

#include "TestFiles.h"
#include "TestSeams.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace TestFiles;

namespace {

QByteArray Configuration(const QByteArray &bands)
{
    return "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n<Options logLevel=\"0\">\r\n"
           "<GUI left=\"0\" top=\"0\" height=\"400\" width=\"780\">\r\n" +
           bands +
           "</GUI>\r\n</Options>\r\n<Accounts>\r\n<account>\r\n<name>Mine</name>\r\n<host "
           "port=\"80\">blog.example</host>\r\n<uri>/api/</uri>\r\n<username>me</username>\r\n"
           "</account>\r\n</Accounts>\r\n</Quillstep>\r\n";
}

// The bands as the program lays them out when it starts for the first time: the tool bar and the
// title on the first row, mood and music on the second.
const QByteArray designBands = "<buttonsbar index=\"0\" width=\"273\" break=\"-1\"/>\r\n"
                               "<titlebar index=\"1\" width=\"305\" break=\"0\"/>\r\n"
                               "<stuffbar index=\"2\" width=\"580\" break=\"-1\"/>\r\n";

bool SameLayouts(const std::vector<TBandLayout> &a, const std::vector<TBandLayout> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].index != b[i].index || a[i].width != b[i].width || a[i].breakLine != b[i].breakLine)
            return false;
    return true;
}

// The main window of a program folder of its own, in English or in German.
struct Fixture
{
    ScratchCurrentFolder folder;
    RecordingPrompts prompts;
    NoCredentials credentials;
    QList<QTranslator *> translators;
    std::unique_ptr<TfrmQuillstep> window;

    Fixture(const QString &locale, const QByteArray &bands)
    {
        WriteBytes(folder.filePath(u"quillstep.xml"_s), Configuration(bands));
        if (!locale.isEmpty())
            translators = InstallTranslations(*QCoreApplication::instance(), QLocale(locale));
        window = std::make_unique<TfrmQuillstep>(folder.path(), RecordingSeams(prompts, credentials));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the window was not exposed");
    }
    ~Fixture()
    {
        window.reset();
        qDeleteAll(translators);
    }

    void Resize(int width)
    {
        window->resize(width, 400);
        // The bands are placed in the layout pass that follows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QByteArray Written()
    {
        window->SaveStoredFiles();
        return ReadBytes(folder.filePath(u"quillstep.xml"_s));
    }
};

// Why the title field is not usable, or empty when it is: shown, room for about 12 average
// characters, whole inside the window.
QString TitleFault(const TfrmQuillstep &w)
{
    const QLineEdit *title = w.txtTitle;
    if (!title->isVisible())
        return u"the title field is hidden"_s;
    if (const int usable = title->fontMetrics().averageCharWidth() * 12; title->width() < usable)
        return u"the title field is %1 wide, less than %2"_s.arg(title->width()).arg(usable);
    const QRect inWindow(title->mapTo(&w, QPoint(0, 0)), title->size());
    if (!w.rect().contains(inWindow))
        return u"the title field lies at %1,%2 %3x%4, outside the window's %5x%6"_s.arg(inWindow.x())
            .arg(inWindow.y())
            .arg(inWindow.width())
            .arg(inWindow.height())
            .arg(w.width())
            .arg(w.height());
    return {};
}

} // namespace

class TestNarrowWindow : public QObject
{
    Q_OBJECT

private slots:
    // At 640 the title field is still there to type in; its band wraps when the row has no room,
    // and comes back beside the tool bar when the window is wide again.
    void titleStaysUsable_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << u"de_DE"_s;
    }
    void titleStaysUsable()
    {
        QFETCH(QString, locale);
        Fixture f(locale, designBands);
        TfrmQuillstep &w = *f.window;
        QVERIFY(f.prompts.errors.isEmpty());
        const std::vector<TBandLayout> stored = w.BandLayouts();

        f.Resize(780);
        QCOMPARE(w.titleBand->geometry().top(), w.tbButtons->geometry().top());
        QVERIFY2(TitleFault(w).isEmpty(), qPrintable(TitleFault(w)));

        for (const int width : {640, 480, 640}) {
            f.Resize(width);
            QCOMPARE(w.width(), width);
            QVERIFY2(TitleFault(w).isEmpty(), qPrintable(u"at %1: "_s.arg(width) + TitleFault(w)));
            // Each band whole inside the page: none runs past the right edge.
            for (const TBand *band : {w.tbButtons, w.titleBand, w.stuffBand})
                QVERIFY2(band->geometry().right() < w.cbBlog->width(), qPrintable(band->objectName()));
            // Wrapped or not, the layout stays as stored.
            QVERIFY(SameLayouts(w.BandLayouts(), stored));
        }

        f.Resize(780);
        QCOMPARE(w.titleBand->geometry().top(), w.tbButtons->geometry().top());
        QVERIFY(w.titleBand->geometry().left() > w.tbButtons->geometry().left());
        QVERIFY(w.stuffBand->geometry().top() > w.titleBand->geometry().top());
        QVERIFY(SameLayouts(w.BandLayouts(), stored));
        QVERIFY2(TitleFault(w).isEmpty(), qPrintable(TitleFault(w)));
    }

    // The wrap is the window's, not a change of the layout: the file written after a narrow spell
    // is the one written before it, and so is the file written while the window is narrow, but for
    // the window's own width.
    void narrowSpellLeavesTheConfiguration_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("bands");
        QTest::newRow("English, as designed") << QString() << designBands;
        QTest::newRow("German, as designed") << u"de_DE"_s << designBands;
        // Mood and music moved up beside the title: both wrap.
        QTest::newRow("German, one row")
            << u"de_DE"_s
            << QByteArray("<buttonsbar index=\"0\" width=\"273\" break=\"-1\"/>\r\n"
                          "<titlebar index=\"1\" width=\"305\" break=\"0\"/>\r\n"
                          "<stuffbar index=\"2\" width=\"400\" break=\"0\"/>\r\n");
        // The title first, the tool bar after it.
        QTest::newRow("English, title first")
            << QString()
            << QByteArray("<buttonsbar index=\"1\" width=\"300\" break=\"0\"/>\r\n"
                          "<titlebar index=\"0\" width=\"250\" break=\"-1\"/>\r\n"
                          "<stuffbar index=\"2\" width=\"600\" break=\"-1\"/>\r\n");
    }
    void narrowSpellLeavesTheConfiguration()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, bands);
        Fixture f(locale, bands);
        f.Resize(780);
        const QByteArray before = f.Written();
        QVERIFY2(before.contains(bands), before.constData());

        // Written at once, before the window has had a turn of the event loop.
        f.window->resize(640, 400);
        const QByteArray narrow = f.Written();
        QVERIFY2(narrow.contains(bands), narrow.constData());
        f.Resize(640);
        QVERIFY2(TitleFault(*f.window).isEmpty(), qPrintable(TitleFault(*f.window)));
        QCOMPARE(f.Written(), narrow);

        f.Resize(780);
        QCOMPARE(f.Written(), before);
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // A band the user keeps on a row of its own stays there in a wide window too.
    void storedRowsStay()
    {
        const QByteArray ownRows = "<buttonsbar index=\"0\" width=\"273\" break=\"-1\"/>\r\n"
                                   "<titlebar index=\"1\" width=\"305\" break=\"-1\"/>\r\n"
                                   "<stuffbar index=\"2\" width=\"580\" break=\"-1\"/>\r\n";
        Fixture f(QString(), ownRows);
        TfrmQuillstep &w = *f.window;
        for (const int width : {640, 1200}) {
            f.Resize(width);
            QVERIFY(w.titleBand->geometry().top() > w.tbButtons->geometry().top());
            QVERIFY(w.stuffBand->geometry().top() > w.titleBand->geometry().top());
        }
        QVERIFY2(f.Written().contains(ownRows), "the rows were not written as stored");
    }

    // In a narrow window the user drags mood and music up beside the wrapped title: the rows the
    // user sees are the user's now, and stay so in a wide window and in the file.
    void bandDraggedWhileNarrowStays()
    {
        Fixture f(QString(), designBands);
        TfrmQuillstep &w = *f.window;
        f.Resize(480);
        QVERIFY(w.titleBand->geometry().top() > w.tbButtons->geometry().top());
        QVERIFY(w.stuffBand->geometry().top() > w.titleBand->geometry().top());

        // Pressed on the band's grip, lifted out of its row, moved to the right end
        // of the title's row (in screen points: the band itself moves while it is dragged).
        TBand *band = w.stuffBand;
        // Dropped in place at once, not slid there over a few frames.
        w.cbBlog->setAnimated(false);
        QStyleOptionToolBar option;
        option.initFrom(band);
        option.state |= QStyle::State_Horizontal;
        option.features = QStyleOptionToolBar::Movable;
        const QPoint grip = band->mapToGlobal(
            band->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, band).center());
        const QPoint target =
            w.cbBlog->mapToGlobal(QPoint(w.cbBlog->width() - 20, w.titleBand->geometry().center().y()));
        const auto send = [band](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, band->mapFromGlobal(at), at, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(band, &event);
        };
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
        const QPoint above(grip.x(), target.y());
        for (int step = 1; step <= 5; ++step)
            send(QEvent::MouseMove, grip + (above - grip) * step / 5, Qt::LeftButton);
        for (int step = 1; step <= 10; ++step)
            send(QEvent::MouseMove, above + (target - above) * step / 10, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, target, Qt::NoButton);
        QCoreApplication::processEvents();
        QCOMPARE(w.stuffBand->geometry().top(), w.titleBand->geometry().top());

        const auto dragged = [&w] {
            const std::vector<TBandLayout> bands = w.BandLayouts();
            return bands[0].index == 0 && bands[1].index == 1 && bands[1].breakLine && bands[2].index == 2 &&
                   !bands[2].breakLine;
        };
        QVERIFY(dragged());
        f.Resize(780);
        QVERIFY(dragged());
        QCOMPARE(w.stuffBand->geometry().top(), w.titleBand->geometry().top());
        QVERIFY(w.titleBand->geometry().top() > w.tbButtons->geometry().top());
        const QByteArray written = f.Written();
        QVERIFY2(written.contains("\" break=\"-1\"/>\r\n<stuffbar index=\"2\""), written.constData());
        QVERIFY2(written.contains("<stuffbar index=\"2\" width=\""), written.constData());
        QVERIFY2(!written.contains(designBands), written.constData());
    }
};

QTEST_MAIN(TestNarrowWindow)
#include "tst_narrowwindow.moc"
