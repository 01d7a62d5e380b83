#include "TestSeams.h"
#include "core/common/Version.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"
#include "core/store/ConfigurationFile.h"
#include "gui/edit/FindReplace.h"
#include "gui/edit/InsertDialog.h"
#include "gui/edit/SpellingDialog.h"
#include "gui/main/AboutDialog.h"
#include "gui/main/EditorComforts.h"
#include "gui/main/HelpWindow.h"
#include "gui/main/HistoryWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PostedEntryCommands.h"
#include "gui/options/OptionsDialog.h"
#include "gui/publish/CopiesDialog.h"
#include "gui/publish/OpenPostDialog.h"
#include "gui/publish/PostDialog.h"
#include "gui/publish/PostTargets.h"
#include "gui/widgets/BlogEditor.h"
#include "gui/widgets/ShortcutToolTips.h"
#include "gui/widgets/SpinEdit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The guide as it is in the source tree.
QString GuideFolder()
{
    return QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR) + u"/../resources/help"_s) + u'/';
}

QString ReadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The ids a page holds.
QStringList Anchors(const QString &html)
{
    QStringList ids;
    static const QRegularExpression id(u" id=\"([^\"]+)\""_s);
    for (const QRegularExpressionMatch &match : id.globalMatch(html))
        ids << match.captured(1);
    return ids;
}

// Whether "page.html#anchor" (or "page.html") is a page of the guide that holds that anchor.
bool PageExists(const QString &folder, const QString &page, QString *why)
{
    const qsizetype hash = page.indexOf(u'#');
    const QString file = hash < 0 ? page : page.left(hash);
    const QString html = ReadText(folder + file);
    if (html.isEmpty()) {
        *why = file + u" is missing"_s;
        return false;
    }
    if (hash >= 0 && !Anchors(html).contains(page.mid(hash + 1))) {
        *why = file + u" has no id "_s + page.mid(hash + 1);
        return false;
    }
    return true;
}

struct OptionsData
{
    std::vector<std::unique_ptr<tbloggeraccount>> accounts;
    TAddressBook addressBook;
    AppSettings settings;
    QStringList styleSheet;
    TSpellFlags spelling;
    RecordingPrompts prompts;
    TOptionsContext context{accounts, addressBook, settings, styleSheet, spelling, prompts};
};

// One main window in a scratch program folder, its boxes recorded and the guide looked for in
// helpFolders.
struct Window
{
    QTemporaryDir dir;
    RecordingPrompts prompts;
    NoCredentials credentials;
    std::unique_ptr<TfrmQuillstep> window;

    explicit Window(const QStringList &helpFolders = {GuideFolder()})
    {
        TMainWindowSeams seams = RecordingSeams(prompts, credentials);
        seams.helpFolders = helpFolders;
        window = std::make_unique<TfrmQuillstep>(dir.path(), seams);
    }
    TfrmQuillstep &show()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
        return *window;
    }
};

// The menu commands without a status tip, below `menu`, named by their path. A recent draft's tip
// must be its file's path.
void MissingStatusTips(QMenu *menu, const QString &path, QStringList &missing)
{
    emit menu->aboutToShow(); // menus that are filled when they open
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString name = path + u" > "_s + action->text();
        const QString draft = action->data().toString();
        if (!draft.isEmpty() && menu->objectName() == u"mnuRecentDrafts"_s) {
            if (action->statusTip() != draft)
                missing << name + u" (not its path)"_s;
            continue;
        }
        if (action->statusTip().isEmpty())
            missing << name;
        if (action->menu())
            MissingStatusTips(action->menu(), name, missing);
    }
}

// The controls of a dialog without a tooltip: buttons, fields, lists, spin and combo boxes, text
// areas, and each tab of a tab bar. The parts that make up a spin box, a combo box or a scroll
// area are the control they belong to.
QStringList MissingToolTips(QWidget &dialog)
{
    QStringList missing;
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        QWidget *parent = widget->parentWidget();
        if (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent) ||
            qobject_cast<QTabBar *>(parent) || qobject_cast<QScrollBar *>(widget))
            continue;
        if (parent && qobject_cast<QAbstractScrollArea *>(parent->parentWidget()))
            continue; // a scroll area's viewport and the widgets in its corners
        if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabToolTip(i).isEmpty())
                    missing << u"tab "_s + tabs->tabText(i);
            }
            continue;
        }
        const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget) ||
                             qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget) ||
                             qobject_cast<QAbstractItemView *>(widget) ||
                             qobject_cast<QPlainTextEdit *>(widget) || widget->inherits("TScrollText") ||
                             widget->inherits("TLinkLabel");
        if (control && widget->toolTip().isEmpty()) {
            QString name = widget->objectName();
            if (name.isEmpty())
                name = widget->accessibleName();
            if (auto *button = qobject_cast<QAbstractButton *>(widget); button && name.isEmpty())
                name = button->text();
            missing << QString::fromLatin1(widget->metaObject()->className()) + u' ' + name;
        }
    }
    return missing;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    // The guide is looked for beside the program, then in the data folder beside its bin folder,
    // then in each XDG data folder.
    void folderCandidates()
    {
        QCOMPARE(HelpFolderCandidates(u"/opt/q/bin"_s, {u"/home/u/.local/share"_s, u"/usr/share/"_s}),
                 (QStringList{u"/opt/q/bin/help/"_s, u"/opt/q/share/quillstep/help/"_s,
                              u"/home/u/.local/share/quillstep/help/"_s, u"/usr/share/quillstep/help/"_s}));
        // The same folder reached twice is looked in once; empty data folders are left out.
        QCOMPARE(HelpFolderCandidates(u"/usr/bin/"_s, {QString(), u"/usr/share"_s}),
                 (QStringList{u"/usr/bin/help/"_s, u"/usr/share/quillstep/help/"_s}));
    }

    void findsTheFirstFolderWithTheGuide()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(u"empty"_s), other = dir.filePath(u"other"_s),
                      guide = dir.filePath(u"guide"_s), second = dir.filePath(u"second"_s);
        for (const QString &folder : {empty, other, guide, second})
            QVERIFY(QDir().mkpath(folder));
        QFile(other + u"/posting.html"_s).open(QIODevice::WriteOnly); // a page, but no contents
        for (const QString &folder : {guide, second})
            QVERIFY(QFile(folder + u"/index.html"_s).open(QIODevice::WriteOnly));
        QCOMPARE(FindHelpFolder({dir.filePath(u"missing"_s), empty, other, guide, second}), guide + u'/');
        QCOMPARE(FindHelpFolder({empty, other}), QString());
        QCOMPARE(FindHelpFolder({}), QString());
    }

    // Every link between the pages leads to a page that exists, at an anchor it holds, and every
    // page the windows open the guide at is there.
    void guideLinksLeadToPages()
    {
        const QString folder = GuideFolder();
        const QStringList pages = QDir(folder).entryList({u"*.html"_s}, QDir::Files);
        QVERIFY(pages.size() >= 10);
        static const QRegularExpression link(u"href=\"([^\"]+)\""_s);
        static const QRegularExpression title(u"<title>[^<]+</title>"_s);
        QStringList broken;
        for (const QString &page : pages) {
            const QString html = ReadText(folder + page);
            if (!title.match(html).hasMatch())
                broken << page + u": no title"_s;
            for (const QRegularExpressionMatch &match : link.globalMatch(html)) {
                QString target = match.captured(1);
                if (target.startsWith(u'#'))
                    target = page + target;
                QString why;
                if (!PageExists(folder, target, &why))
                    broken << page + u": "_s + why;
            }
            // Every page but the contents leads back to the contents.
            if (page != u"index.html"_s && !html.contains(u"href=\"index.html\""_s))
                broken << page + u": no link to the contents"_s;
        }
        for (const QString &page : HelpPagesNamed()) {
            QString why;
            if (!PageExists(folder, page, &why))
                broken << u"opened at "_s + page + u": "_s + why;
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }

    // Links move between the pages, Back and Forward go through them, Home shows the contents.
    void helpWindowMovesBetweenPages()
    {
        THelpWindow help(GuideFolder(), nullptr);
        help.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(!help.actBack->isEnabled());
        help.ShowPage(u"index.html"_s);
        QVERIFY(help.txtHelp->toPlainText().contains(u"Contents"_s));
        QCOMPARE(help.windowTitle(), u"User Guide"_s);
        // A link as the browser follows it when clicked: relative to the page shown.
        help.txtHelp->setSource(help.txtHelp->source().resolved(QUrl(u"posting.html#history"_s)));
        QCOMPARE(help.Page(), u"posting.html#history"_s);
        QVERIFY(help.txtHelp->toPlainText().contains(u"Open from Blog"_s));
        QCOMPARE(help.windowTitle(), u"Posting - User Guide"_s);
        QVERIFY(help.actBack->isEnabled());
        help.actBack->trigger();
        QCOMPARE(help.Page(), u"index.html"_s);
        QVERIFY(help.actForward->isEnabled());
        help.actForward->trigger();
        QCOMPARE(help.Page(), u"posting.html#history"_s);
        help.actHome->trigger();
        QCOMPARE(help.Page(), u"index.html"_s);
        help.show();
        QApplication::setActiveWindow(&help);
        QVERIFY(QTest::qWaitForWindowActive(&help));
        QTest::keyClick(help.txtHelp, Qt::Key_Escape);
        QVERIFY(!help.isVisible());
    }

    void pageForEachOptionsTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::newRow("Accounts") << int(AccountsPage) << u"options.html#accounts"_s;
        QTest::newRow("Address Book") << int(AddressBookPage) << u"address-book.html"_s;
        QTest::newRow("Options") << int(GeneralOptionsPage) << u"options.html#options"_s;
        QTest::newRow("About") << int(AboutPage) << u"options.html#about"_s;
    }

    // F1 in the options dialog opens the guide at the page of the tab shown, in a help window
    // that belongs to the dialog (the main window's windows cannot be used while it is open).
    void pageForEachOptionsTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, page);
        Window f;
        TfrmQuillstep &w = f.show();
        OptionsData data;
        TfrmOptions dialog(data.context, &w);
        dialog.FillOptionsDialog();
        dialog.pcOptions->setCurrentIndex(tab);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget *focused = dialog.focusWidget() ? dialog.focusWidget() : dialog.pcOptions;
        QTest::keyClick(focused, Qt::Key_F1);
        THelpWindow *help = w.help->HelpWindow();
        QVERIFY(help);
        QCOMPARE(help->Page(), page);
        QCOMPARE(help->parentWidget(), &dialog);
        QVERIFY(help->isVisible());
        QVERIFY(f.prompts.messages.isEmpty());
    }

    void pageForEachDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("page");
        QTest::newRow("History") << u"History"_s << u"posting.html#history"_s;
        QTest::newRow("post dialog") << u"Blogs"_s << u"posting.html#post"_s;
        QTest::newRow("copies") << u"Copies"_s << u"posting.html#update"_s;
        QTest::newRow("Open from Blog") << u"OpenPost"_s << u"posting.html#open-from-blog"_s;
        QTest::newRow("link and image") << u"Insert"_s << u"pictures.html"_s;
        QTest::newRow("Find and Replace") << u"FindReplace"_s << u"main-window.html#find"_s;
        QTest::newRow("spelling") << u"Spelling"_s << u"main-window.html#spelling"_s;
    }

    // F1 in each of the other dialogs opens the guide at that dialog's page.
    void pageForEachDialog()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, page);
        Window f;
        TfrmQuillstep &w = f.show();
        std::unique_ptr<QDialog> own;
        QDialog *shown = nullptr;
        if (dialog == u"History"_s) {
            w.actHistory->trigger();
            shown = w.postedEntry->frmHistory;
        } else {
            if (dialog == u"Blogs"_s)
                own = std::make_unique<TfrmBlogs>(&w);
            else if (dialog == u"Copies"_s)
                own = std::make_unique<TfrmCopies>(&w, u"Update Posted Copies"_s, u"Update"_s);
            else if (dialog == u"OpenPost"_s)
                own = std::make_unique<TfrmOpenPost>(&w, f.prompts);
            else if (dialog == u"Insert"_s)
                own = std::make_unique<TfrmInsert>(&w);
            else if (dialog == u"FindReplace"_s)
                own = std::make_unique<TfrmFindReplace>(*w.txtBlog, &w);
            else
                own = std::make_unique<TfrmSpelling>(&w);
            shown = own.get();
            shown->show();
        }
        QVERIFY(shown);
        QApplication::setActiveWindow(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_F1);
        THelpWindow *help = w.help->HelpWindow();
        QVERIFY(help);
        QCOMPARE(help->Page(), page);
        QCOMPARE(help->parentWidget(), shown);
    }

    // F1 in the main window and Help > User Guide open the main window's page; a second time
    // reuses the help window.
    void mainWindowOpensItsPage()
    {
        Window f;
        TfrmQuillstep &w = f.show();
        QCOMPARE(w.mnuUserGuide->shortcut(), QKeySequence(Qt::Key_F1));
        w.txtBlog->setFocus();
        QTest::keyClick(w.txtBlog, Qt::Key_F1);
        THelpWindow *help = w.help->HelpWindow();
        QVERIFY(help);
        QCOMPARE(help->Page(), u"main-window.html"_s);
        QVERIFY(help->isVisible());
        help->actHome->trigger();
        w.mnuUserGuide->trigger();
        QCOMPARE(w.help->HelpWindow(), help);
        QCOMPARE(help->Page(), u"main-window.html"_s);
        // The entry took no key.
        QCOMPARE(w.txtBlog->text(), QString());
    }

    // A guide that is nowhere brings a box that names every folder looked in, and no window.
    void missingGuideNamesWhereItLooked()
    {
        QTemporaryDir nowhere;
        const QStringList folders{nowhere.filePath(u"help"_s) + u'/',
                                  nowhere.filePath(u"share/help"_s) + u'/'};
        Window f(folders);
        TfrmQuillstep &w = f.show();
        w.mnuUserGuide->trigger();
        QVERIFY(!w.help->HelpWindow());
        QCOMPARE(f.prompts.errorBoxes, QStringList{u"User Guide"_s});
        QCOMPARE(f.prompts.messages.size(), 1);
        for (const QString &folder : folders)
            QVERIFY2(f.prompts.messages.first().contains(folder), qPrintable(f.prompts.messages.first()));
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // Help > About shows a window of its own, not the options dialog, and Close closes it.
    void aboutOpensItsOwnWindow()
    {
        Window f;
        TfrmQuillstep &w = f.show();
        w.mnuAbout->trigger();
        QPointer<TfrmAbout> about = w.aboutWindow;
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!qobject_cast<TfrmOptions *>(QApplication::activeModalWidget()));
        QCOMPARE(about->lblName->text(), u"Quillstep"_s);
        QVERIFY(about->lblVersion->text().contains(GetVersionText()));
        QVERIFY(!about->lblWhat->text().isEmpty());
        QVERIFY(about->lblCredits->text().contains(u"Qt"_s));
        // A second About shows the same window.
        w.mnuAbout->trigger();
        QCOMPARE(w.aboutWindow.data(), about.data());
        QPushButton *close = about->buttons->button(QDialogButtonBox::Close);
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!about);
    }

    // Every command of the menu bar and of the editor's menu says in the status bar what it does;
    // a recent draft gives its file's path.
    void everyMenuCommandHasAStatusTip()
    {
        Window f;
        TfrmQuillstep &w = f.show();
        const QString draft = f.dir.filePath(u"notes.blog"_s);
        w.settings.recentDrafts = {draft};
        QStringList missing;
        for (QAction *top : w.menuBar()->actions()) {
            if (top->menu())
                MissingStatusTips(top->menu(), top->text(), missing);
        }
        MissingStatusTips(w.blogPop, u"editor"_s, missing);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        // The empty list of recent drafts says so in its tip, too.
        w.settings.recentDrafts.clear();
        MissingStatusTips(w.comforts->mnuRecentDrafts, u"Recent Drafts"_s, missing);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    // A blog of the Post and Post and Publish menus says where the entry goes, by the blog's name
    // as it reads.
    void postMenuBlogsHaveStatusTips()
    {
        TfrmBlogs dialog;
        QMenu post, postAndPublish;
        TPostTargets targets(dialog, post, postAndPublish);
        tbloggeraccount account(u"blog.example"_s, 80, u"/api/"_s, u"me"_s);
        account.name = u"Mine"_s;
        TBlog blog;
        blog.blogid = u"1"_s;
        blog.blogName = u"Caf&eacute; notes"_s;
        targets.BeginUpdate();
        targets.AddAccount(account);
        targets.AddBlog(&blog, account);
        targets.EndUpdate();
        QCOMPARE(post.actions().size(), 1);
        QCOMPARE(post.actions().first()->statusTip(), u"Posts the entry to Caf\u00e9 notes"_s);
        QCOMPARE(postAndPublish.actions().first()->statusTip(),
                 u"Posts and publishes the entry on Caf\u00e9 notes"_s);
    }

    // Every control of the options dialog, on every page, has a tooltip.
    void everyOptionsControlHasAToolTip()
    {
        OptionsData data;
        TfrmOptions dialog(data.context);
        dialog.FillOptionsDialog();
        const QStringList missing = MissingToolTips(dialog);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        // The walk sees the controls of every page.
        QVERIFY(!dialog.txtAccountHost->toolTip().isEmpty());
        QVERIFY(!dialog.txtABURL->toolTip().isEmpty());
        QVERIFY(!dialog.txtProxyPort->toolTip().isEmpty());
    }

    void shortcutsJoinToolTips_data()
    {
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<QString>("buttonTip");
        QTest::addColumn<QString>("labelText");
        QTest::addColumn<QString>("fieldTip");
        QTest::addColumn<QString>("buttonTipAfter");
        QTest::addColumn<QString>("fieldTipAfter");
        QTest::newRow("underlined letters") << u"&Save"_s << u"Keep it"_s << u"&Name"_s << u"Who"_s
                                            << u"Keep it (Alt+S)"_s << u"Who (Alt+N)"_s;
        QTest::newRow("no letters") << u"Save"_s << u"Keep it"_s << u"Name"_s << u"Who"_s << u"Keep it"_s
                                    << u"Who"_s;
        QTest::newRow("named already") << u"&Save"_s << u"Keep it (Alt+S)"_s << u"Na&me"_s << u"Who"_s
                                       << u"Keep it (Alt+S)"_s << u"Who (Alt+M)"_s;
        QTest::newRow("no tooltip") << u"&Save"_s << QString() << u"&Name"_s << QString() << QString()
                                    << QString();
    }

    void shortcutsJoinToolTips()
    {
        QFETCH(QString, buttonText);
        QFETCH(QString, buttonTip);
        QFETCH(QString, labelText);
        QFETCH(QString, fieldTip);
        QWidget root;
        auto *button = new QPushButton(buttonText, &root);
        button->setToolTip(buttonTip);
        auto *field = new QLineEdit(&root);
        field->setToolTip(fieldTip);
        auto *label = new QLabel(labelText, &root);
        label->setBuddy(field);
        ShowShortcutsInToolTips(root);
        QTEST(button->toolTip(), "buttonTipAfter");
        QTEST(field->toolTip(), "fieldTipAfter");
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
