// Blog > History: the posted entries newest first with their copies, the search over title and
// text, the page-at-a-time fetching, Open (which asks about unsaved changes and makes the editor
// hold that posted entry), and a history that outlives the main window.

#include "TestFiles.h"
#include "TestSeams.h"
#include "core/common/Translations.h"
#include "core/publish/Publisher.h"
#include "core/store/PostHistory.h"
#include "gui/main/EntryPage.h"
#include "gui/main/HistoryWindow.h"
#include "gui/main/LogPane.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PostedEntryCommands.h"
#include "gui/main/PublishWindow.h"
#include "gui/publish/CopiesDialog.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/BlogEditor.h"
#include "peers/TestPeers.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a copy record for seeding a history without a server. A failed copy gets no post id, as
// nothing is known to be on the blog. The account name and blog id are fixed, so a test that posts
// the copy again must first overwrite them with those of a real account.
TPostCopy Copy(const QString &blog, TCopyStatus status, const QString &error = {})
{
    TPostCopy copy;
    copy.accountName = u"Kim"_s;
    copy.blogName = blog;
    copy.blogId = u"5"_s;
    copy.postId = status == TCopyStatus::Failed ? QString() : u"post-1"_s;
    copy.published = true;
    copy.status = status;
    copy.error = error;
    return copy;
}

// An account of the main window on a local blog server, its password given.
void AddAccount(TfrmQuillstep &w, int port, const QString &name, const QString &user, const QString &password)
{
    // Name and password are set before the move, after which the window owns the account and this
    // pointer is null.
    auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, user);
    account->name = name;
    account->password = password;
    w.accounts.push_back(std::move(account));
}

// Reads column 0 of the top rows in display order and leaves out the copies beneath them, so one
// comparison checks the order, the number and the titles of the entries.
QStringList TopTitles(const QTreeWidget &tree)
{
    QStringList titles;
    for (int row = 0; row < tree.topLevelItemCount(); ++row)
        titles << tree.topLevelItem(row)->text(0);
    return titles;
}

} // namespace

class TestHistoryWindow : public QObject
{
    Q_OBJECT

private slots:
    // Three entries listed newest first with their copies; the search narrows them to one; Open
    // asks about the changed entry, loads the chosen one and remembers it.
    void captions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the title") << u"Monday"_s << u"text"_s << u"Monday"_s;
        // A blank title counts as none. The empty first line of the body is skipped, the tags are
        // removed and the three spaces become one, which leaves "My first entry".
        QTest::newRow("the first line without markup")
            << u" "_s << u"\r\n<p>My <b>first</b>   entry</p>\r\nmore"_s << u"My first entry"_s;
        // 70 letters are cut to 59 and an ellipsis, 60 characters in all.
        QTest::newRow("a long line shortened")
            << QString() << QString(70, u'w') << QString(59, u'w') + u'\u2026';
        // A body of nothing but markup has no text to borrow, so a fixed caption is used.
        QTest::newRow("nothing to show") << QString() << u"<br>"_s << u"(no title)"_s;
    }

    void captions()
    {
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, caption);
        TEntry entry;
        entry.title = title;
        entry.body = body;
        QCOMPARE(HistoryCaption(entry), caption);
    }

    void listSearchOpen()
    {
        TestFiles::ScratchCurrentFolder folder;
        {
            TPostHistory history(folder.path());
            const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-3);
            QVERIFY(history
                        .RecordRun({u"Alpha"_s, {}, {}, u"first text"_s},
                                   {Copy(u"Words"_s, TCopyStatus::Posted)}, start)
                        .Ok());
            QVERIFY(history
                        .RecordRun({u"Beta"_s, {}, {}, u"a needle here"_s},
                                   {Copy(u"Words"_s, TCopyStatus::Posted),
                                    Copy(u"Numbers"_s, TCopyStatus::Failed, u"7 Read-only blog"_s)},
                                   start.addDays(1))
                        .Ok());
            QVERIFY(history
                        .RecordRun({u"Gamma"_s, {}, {}, u"third"_s},
                                   {Copy(u"Caf&eacute; &amp; &lt;b&gt; &pound;"_s, TCopyStatus::Posted)},
                                   start.addDays(2))
                        .Ok());
        }
        RecordingPrompts prompts;
        NoCredentials credentials;
        TfrmQuillstep w(folder.path() + u'/', RecordingSeams(prompts, credentials));
        w.txtBlog->setText(u"typed, not saved"_s);

        w.actHistory->trigger();
        TfrmHistory *history = w.postedEntry->frmHistory;
        QVERIFY(history);
        QVERIFY(history->isVisible());
        QCOMPARE(TopTitles(*history->entryTree), QStringList({u"Gamma"_s, u"Beta"_s, u"Alpha"_s}));
        QTreeWidgetItem *beta = history->entryTree->topLevelItem(1);
        QCOMPARE(beta->text(3), u"2 copies, 1 failed"_s);
        // Post Again has something to do only for an entry with a copy that failed.
        QCOMPARE(history->entryTree->currentItem(), history->entryTree->topLevelItem(0));
        QVERIFY(history->btnOpen->isEnabled());
        QVERIFY(!history->btnPostFailed->isEnabled());
        history->entryTree->setCurrentItem(beta);
        QVERIFY(history->btnPostFailed->isEnabled());
        // The date and time are shown whole.
        const QString when = beta->text(2);
        QVERIFY(history->entryTree->columnWidth(2) >
                history->entryTree->fontMetrics().horizontalAdvance(when));
        beta->setExpanded(true);
        QCOMPARE(beta->childCount(), 2);
        QCOMPARE(beta->child(0)->text(0), u"Words"_s);
        QCOMPARE(beta->child(0)->text(1), u"Kim"_s);
        QCOMPARE(beta->child(0)->text(3), u"published"_s);
        QCOMPARE(beta->child(1)->text(3), u"failed: 7 Read-only blog"_s);
        // A blog name the server sent HTML-escaped is shown decoded; the history keeps it as sent.
        QTreeWidgetItem *gamma = history->entryTree->topLevelItem(0);
        gamma->setExpanded(true);
        QCOMPARE(gamma->child(0)->text(0), u"Caf\u00e9 & <b> \u00a3"_s);
        {
            TPostHistory stored(folder.path());
            QCOMPARE(stored.CopiesOf(gamma->data(0, Qt::UserRole).toLongLong()).at(0).blogName,
                     u"Caf&eacute; &amp; &lt;b&gt; &pound;"_s);
        }
        TfrmCopies copies(&w, u"Update Posted Copies"_s, u"Update"_s);
        copies.SetCopies({Copy(u"Caf&eacute;"_s, TCopyStatus::Posted)});
        QCOMPARE(copies.copyTree->topLevelItem(0)->text(0), u"Caf\u00e9"_s);

        history->txtSearch->setText(u"NEEDLE"_s);
        QTRY_COMPARE(TopTitles(*history->entryTree), QStringList{u"Beta"_s});

        // Cancelled at the question: the typed entry stays.
        history->entryTree->setCurrentItem(history->entryTree->topLevelItem(0));
        history->btnOpen->click();
        QCOMPARE(prompts.questions, QStringList{u"Blog has changed, do you want to save changes?"_s});
        QCOMPARE(w.txtBlog->text(), u"typed, not saved"_s);
        QCOMPARE(w.postedEntry->EntryId(), 0);

        prompts.questionAnswers.push_back(QMessageBox::No);
        history->btnOpen->click();
        QCOMPARE(w.txtTitle->text(), u"Beta"_s);
        QCOMPARE(w.txtBlog->text(), u"a needle here"_s);
        QVERIFY(!w.blogChanged);
        QVERIFY(w.postedEntry->EntryId() != 0);
        QVERIFY(w.StatusText().contains(u"Beta"_s));
        QVERIFY(w.actUpdateCopies->isEnabled());
        QVERIFY(w.actPostFailed->isEnabled());
    }

    // Under German the window shows its own texts and the fixed reasons translated; a server's own
    // words stay as they came, and the history keeps the English reason.
    void germanShowsReasonsTranslated()
    {
        TestFiles::ScratchCurrentFolder folder;
        TPostHistory history(folder.path());
        QVERIFY(history
                    .RecordRun({u"Beta"_s, {}, {}, u"text"_s},
                               {Copy(u"Words"_s, TCopyStatus::Failed, u"no password was given"_s),
                                Copy(u"Numbers"_s, TCopyStatus::Failed, u"7 Read-only blog"_s),
                                Copy(u"Letters"_s, TCopyStatus::Posted)},
                               QDateTime::currentDateTimeUtc())
                    .Ok());
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"de_DE"_s));
        const auto removeTranslators = qScopeGuard([&installed] { qDeleteAll(installed); });
        TfrmHistory window(history, nullptr);
        window.Reload();
        QCOMPARE(window.windowTitle(), u"Verlauf"_s);
        QCOMPARE(window.entryTree->headerItem()->text(3), u"Kopien / Zustand"_s);
        QCOMPARE(window.btnPostFailed->text(), u"Erneut an &fehlgeschlagene Blogs senden"_s);
        QTreeWidgetItem *beta = window.entryTree->topLevelItem(0);
        QVERIFY(beta);
        QCOMPARE(beta->text(3), u"3 Kopien, 2 fehlgeschlagen"_s);
        beta->setExpanded(true);
        QCOMPARE(beta->childCount(), 3);
        QStringList states;
        for (int i = 0; i < beta->childCount(); ++i)
            states << beta->child(i)->text(0) + u": "_s + beta->child(i)->text(3);
        QVERIFY2(states.contains(u"Words: fehlgeschlagen: kein Passwort angegeben"_s),
                 qPrintable(states.join(u'|')));
        QVERIFY2(states.contains(u"Numbers: fehlgeschlagen: 7 Read-only blog"_s),
                 qPrintable(states.join(u'|')));
        QCOMPARE(history.CopiesOf(beta->data(0, Qt::UserRole).toLongLong()).at(0).error,
                 u"no password was given"_s);
    }

    // A long history is fetched a page at a time: scrolling to the end fetches the next page.
    void pagedList()
    {
        TestFiles::ScratchCurrentFolder folder;
        // Two full pages and five entries more, so the last page is a short one.
        const int count = TfrmHistory::PageSize * 2 + 5;
        {
            TPostHistory history(folder.path());
            // These entries are recorded without any copies, which the list must show as well.
            for (int i = 0; i < count; ++i)
                QVERIFY(history.RecordEntry({u"Entry %1"_s.arg(i), {}, {}, u"text"_s}).Ok());
        }
        RecordingPrompts prompts;
        NoCredentials credentials;
        TfrmQuillstep w(folder.path() + u'/', RecordingSeams(prompts, credentials));
        w.actHistory->trigger();
        TfrmHistory *history = w.postedEntry->frmHistory;
        // Opening the window fetches the first page by itself.
        QCOMPARE(history->entryTree->topLevelItemCount(), TfrmHistory::PageSize);
        // Called directly instead of scrolling: the first call brings the second full page, the
        // next one the last five entries.
        history->FetchMore();
        history->FetchMore();
        QCOMPARE(history->entryTree->topLevelItemCount(), count);
        // At the end of the history a further fetch must add nothing and repeat nothing.
        history->FetchMore();
        QCOMPARE(history->entryTree->topLevelItemCount(), count);
    }

    // A post that failed at one blog is posted again from the history window, to that blog only,
    // once the blog takes posts (its server, restarted, now does).
    void postAgainFromHistory()
    {
        TestFiles::ScratchCurrentFolder folder;
        const QJsonObject blogs{
            {u"users"_s,
             QJsonObject{
                 {u"kim"_s, QJsonObject{{u"password"_s, u"pw"_s},
                                        {u"blogs"_s, QJsonArray{QJsonObject{{u"blogid"_s, 5},
                                                                            {u"blogName"_s, u"Words"_s},
                                                                            {u"url"_s, u"u"_s}},
                                                                QJsonObject{{u"blogid"_s, 7},
                                                                            {u"blogName"_s, u"Shut"_s},
                                                                            {u"url"_s, u"u"_s}}}}}}}}};
        QJsonObject refusing = blogs;
        refusing.insert(u"newPost"_s,
                        QJsonObject{{u"7"_s, QJsonObject{{u"fault"_s, QJsonArray{7, u"Read-only blog"_s}}}}});
        peers::BlogServer first;
        QVERIFY2(first.startWithAccounts(refusing), qPrintable(first.error()));

        RecordingPrompts prompts;
        NoCredentials credentials;
        TfrmQuillstep w(folder.path() + u'/', RecordingSeams(prompts, credentials));
        AddAccount(w, first.port(), u"Kim"_s, u"kim"_s, u"pw"_s);
        w.txtBlog->setText(u"again"_s);
        TPublisher &publisher = w.publishing->publisher;
        publisher.DiscoverBlogs();
        QTreeWidgetItem *node = w.publishing->frmBlogs->blogtree->topLevelItem(0);
        node->child(0)->setCheckState(0, Qt::Checked);
        node->child(1)->setCheckState(0, Qt::Checked);
        publisher.PostToCheckedBlogs(w.entryPage.Entry(), true);
        QCOMPARE(first.posts().size(), 1);
        QVERIFY(w.actPostFailed->isEnabled());
        w.entryPage.DropChanges();

        // The same endpoint, now served by a server that takes every post and holds none yet.
        const int port = first.port();
        first.stop();
        peers::BlogServer second;
        QVERIFY2(second.startWithAccounts(blogs, {u"--port"_s, QString::number(port)}),
                 qPrintable(second.error()));
        publisher.ClearBlogs();
        w.actHistory->trigger();
        TfrmHistory *history = w.postedEntry->frmHistory;
        QCOMPARE(history->entryTree->topLevelItem(0)->text(3), u"2 copies, 1 failed"_s);
        history->btnPostFailed->click();

        const QJsonArray held = second.posts();
        QCOMPARE(held.size(), 1);
        QCOMPARE(held[0][u"blogid"_s].toVariant().toString(), u"7"_s);
        QCOMPARE(history->entryTree->topLevelItem(0)->text(3), u"2 copies"_s);
        QVERIFY(!w.actPostFailed->isEnabled());
    }

    // An entry opened from the history brings back its categories, tags, excerpt and publish date,
    // in their band, which shows itself to hold them.
    void openBringsBackTheFurtherFields()
    {
        TestFiles::ScratchCurrentFolder folder;
        TEntry posted{u"Fields"_s, {}, {}, u"text"_s};
        posted.categories = {u"Travel"_s, u"Food"_s};
        posted.tags = {u"beach"_s};
        posted.excerpt = u"In short"_s;
        posted.publishDate = QDateTime(QDate(2031, 5, 4), QTime(9, 15));
        {
            TPostHistory history(folder.path());
            QVERIFY(history.RecordRun(posted, {Copy(u"Words"_s, TCopyStatus::Posted)}).Ok());
        }
        RecordingPrompts prompts;
        NoCredentials credentials;
        TfrmQuillstep w(folder.path() + u'/', RecordingSeams(prompts, credentials));
        auto *page = w.findChild<TEntryPage *>();
        QVERIFY(page && !page->FieldsShown());
        w.actHistory->trigger();
        w.postedEntry->frmHistory->btnOpen->click();
        QCOMPARE(w.txtTitle->text(), u"Fields"_s);
        QVERIFY(page->FieldsShown());
        const TEntry shown = page->Entry();
        QCOMPARE(shown.categories, posted.categories);
        QCOMPARE(shown.tags, posted.tags);
        QCOMPARE(shown.excerpt, posted.excerpt);
        QCOMPARE(shown.publishDate, posted.publishDate);
        QVERIFY(!w.blogChanged);
    }

    // A post stopped before its server answered may be on the blog after all: Post Again asks
    // before posting there, and No leaves that blog out. The blog that refused is posted to.
    void postAgainAsksAboutStoppedPosts()
    {
        TestFiles::ScratchCurrentFolder folder;
        peers::BlogServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        {
            TPostHistory history(folder.path());
            TPostCopy stopped =
                Copy(u"Stopped"_s, TCopyStatus::Failed, u"stopped before its server answered"_s);
            stopped.accountName = u"Alice"_s;
            stopped.blogId = u"17"_s;
            TPostCopy refused = Copy(u"Refused"_s, TCopyStatus::Failed, u"7 Read-only blog"_s);
            refused.accountName = u"Alice"_s;
            refused.blogId = u"notes-2"_s;
            QVERIFY(history.RecordRun({u"Tuesday"_s, {}, {}, u"text"_s}, {stopped, refused}).Ok());
        }
        RecordingPrompts prompts;
        NoCredentials credentials;
        TfrmQuillstep w(folder.path() + u'/', RecordingSeams(prompts, credentials));
        AddAccount(w, server.port(), u"Alice"_s, u"alice"_s, u"secret"_s);
        w.actHistory->trigger();
        w.postedEntry->frmHistory->btnOpen->click();
        QVERIFY(w.actPostFailed->isEnabled());

        prompts.questionAnswers.push_back(QMessageBox::No);
        w.actPostFailed->trigger();
        QCOMPARE(prompts.questions.size(), 1);
        QVERIFY2(prompts.questions[0].contains(u"stopped before their servers answered"_s) &&
                     prompts.questions[0].contains(u"Stopped in Alice"_s) &&
                     !prompts.questions[0].contains(u"Refused"_s),
                 qPrintable(prompts.questions[0]));
        // The answer is about the stopped post only, and the question says so.
        QVERIFY2(prompts.questions[0].endsWith(u"\n\nThe other failed blogs are posted to in either case."_s),
                 qPrintable(prompts.questions[0]));
        QCOMPARE(server.posts().size(), 1);
        QCOMPARE(server.posts()[0][u"blogid"_s].toVariant().toString(), u"notes-2"_s);

        // Only the stopped post is left; Yes posts it.
        QVERIFY(w.actPostFailed->isEnabled());
        prompts.questionAnswers.push_back(QMessageBox::Yes);
        w.actPostFailed->trigger();
        QCOMPARE(prompts.questions.size(), 2);
        QVERIFY2(!prompts.questions[1].contains(u"other failed blogs"_s), qPrintable(prompts.questions[1]));
        QCOMPARE(server.posts().size(), 2);
        QCOMPARE(server.posts()[1][u"blogid"_s].toVariant().toString(), u"17"_s);
        QVERIFY(!w.actPostFailed->isEnabled());
    }

    // An open history window follows the runs: a new post appears at the top, and deleting its
    // copy from the Blog menu shows the copy deleted, the entry staying current.
    void listFollowsRuns()
    {
        peers::BlogServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        TestFiles::ScratchCurrentFolder folder;
        RecordingPrompts prompts;
        NoCredentials credentials;
        TMainWindowSeams seams = RecordingSeams(prompts, credentials);
        seams.copiesDialog = [](TfrmCopies &) { return int(QDialog::Accepted); };
        TfrmQuillstep w(folder.path() + u'/', std::move(seams));
        AddAccount(w, server.port(), u"Alice"_s, u"alice"_s, u"secret"_s);
        TPublisher &publisher = w.publishing->publisher;
        publisher.DiscoverBlogs();
        w.publishing->frmBlogs->blogtree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
        // Each a new entry: New first, so that the second is not taken for the first posted again.
        const auto post = [&](const QString &title) {
            w.FileNew->trigger();
            w.txtTitle->setText(title);
            w.txtBlog->setText(u"text"_s);
            publisher.PostToCheckedBlogs(w.entryPage.Entry(), true);
            w.entryPage.DropChanges();
        };
        post(u"Before"_s);

        w.actHistory->trigger();
        TfrmHistory *history = w.postedEntry->frmHistory;
        QCOMPARE(TopTitles(*history->entryTree), QStringList{u"Before"_s});
        post(u"After"_s);
        QCOMPARE(TopTitles(*history->entryTree), (QStringList{u"After"_s, u"Before"_s}));
        QCOMPARE(history->entryTree->topLevelItem(0)->text(3), u"1 copy"_s);

        history->entryTree->setCurrentItem(history->entryTree->topLevelItem(1));
        history->btnOpen->click();
        QCOMPARE(w.txtTitle->text(), u"Before"_s);
        prompts.questionAnswers.push_back(QMessageBox::Yes);
        w.actDeleteCopies->trigger();
        QCOMPARE(server.posts().size(), 1);
        QTreeWidgetItem *before = history->entryTree->currentItem();
        QVERIFY(before);
        QCOMPARE(before->text(0), u"Before"_s);
        before->setExpanded(true);
        QCOMPARE(before->childCount(), 1);
        QCOMPARE(before->child(0)->text(3), u"deleted"_s);
        // Its only copy deleted, the entry says so, and there is nothing left to update or delete.
        QCOMPARE(before->text(3), u"1 copy, deleted"_s);
        QVERIFY(!w.actUpdateCopies->isEnabled());
        QVERIFY(!w.actDeleteCopies->isEnabled());
    }

    // The copies column says "deleted" only when every copy is; a copy's whole failure reason is
    // its tip. The title column takes the width the others leave.
    void copiesStateAndColumns()
    {
        TestFiles::ScratchCurrentFolder folder;
        const QString reason = u"-1 "_s + QString(200, u'x') + u" the end"_s;
        TPostHistory history(folder.path());
        TPostCopy deleted = Copy(u"Gone"_s, TCopyStatus::Deleted);
        QVERIFY(history
                    .RecordRun({u"All gone"_s, {}, {}, u"text"_s}, {deleted, deleted},
                               QDateTime::currentDateTimeUtc().addSecs(-10))
                    .Ok());
        QVERIFY(history
                    .RecordRun({u"One gone"_s, {}, {}, u"text"_s},
                               {deleted, Copy(u"Broken"_s, TCopyStatus::Failed, reason)})
                    .Ok());
        TfrmHistory window(history, nullptr);
        window.resize(900, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Reload();
        QCOMPARE(TopTitles(*window.entryTree), (QStringList{u"One gone"_s, u"All gone"_s}));
        QCOMPARE(window.entryTree->topLevelItem(0)->text(3), u"2 copies, 1 failed"_s);
        QCOMPARE(window.entryTree->topLevelItem(1)->text(3), u"2 copies, deleted"_s);
        // Shown whole, not cut short by the title's width.
        QVERIFY(window.entryTree->columnWidth(3) >
                window.entryTree->fontMetrics().horizontalAdvance(u"2 copies, deleted"_s));

        QTreeWidgetItem *entry = window.entryTree->topLevelItem(0);
        entry->setExpanded(true);
        QCOMPARE(entry->child(1)->toolTip(3), u"failed: "_s + reason);

        const QHeaderView *header = window.entryTree->header();
        int others = 0;
        for (int column = 1; column < header->count(); ++column)
            others += header->sectionSize(column);
        QCOMPARE(header->sectionSize(0) + others, window.entryTree->viewport()->width());
        QVERIFY(header->sectionSize(0) > header->sectionSize(header->count() - 1));
    }

    // The copies dialog shows a failure reason whole: its column is as wide as the text, which is
    // not elided, and the tip holds it too.
    void copiesDialogShowsWholeReason()
    {
        const QString reason = u"-1 "_s + QString(150, u'y') + u" the end"_s;
        TfrmCopies dialog(nullptr, u"Update Posted Copies"_s, u"Update"_s);
        TPostCopy failed = Copy(u"Broken"_s, TCopyStatus::Failed, reason);
        failed.postId = u"p1"_s;
        dialog.SetCopies({failed});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QTreeWidgetItem *item = dialog.copyTree->topLevelItem(0);
        QCOMPARE(item->text(2), u"failed: "_s + reason);
        QCOMPARE(item->toolTip(2), u"failed: "_s + reason);
        QCOMPARE(dialog.copyTree->textElideMode(), Qt::ElideNone);
        QVERIFY(dialog.copyTree->header()->sectionSize(2) >=
                dialog.copyTree->fontMetrics().horizontalAdvance(item->text(2)));
    }

    // Under a German locale a copy's state reads in German, a fixed reason of the history too; a
    // server's own words stay as they came. The history itself keeps them in English.
    void copyStateInGerman_data()
    {
        QTest::addColumn<TPostCopy>("copy");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("published") << Copy(u"A"_s, TCopyStatus::Posted) << u"published"_s
                                   << u"veröffentlicht"_s;
        TPostCopy draft = Copy(u"A"_s, TCopyStatus::Posted);
        draft.published = false;
        QTest::newRow("draft") << draft << u"draft"_s << u"Entwurf"_s;
        QTest::newRow("deleted") << Copy(u"A"_s, TCopyStatus::Deleted) << u"deleted"_s << u"gelöscht"_s;
        QTest::newRow("no password") << Copy(u"A"_s, TCopyStatus::Failed, u"no password was given"_s)
                                     << u"failed: no password was given"_s
                                     << u"fehlgeschlagen: kein Passwort angegeben"_s;
        QTest::newRow("a server's words")
            << Copy(u"A"_s, TCopyStatus::Failed, u"500 Internal Server Error"_s)
            << u"failed: 500 Internal Server Error"_s << u"fehlgeschlagen: 500 Internal Server Error"_s;
    }
    void copyStateInGerman()
    {
        QFETCH(TPostCopy, copy);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(CopyState(copy), english);
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"de_DE"_s));
        const QString shown = CopyState(copy);
        qDeleteAll(installed);
        QCOMPARE(shown, german);
    }

    // Posted from one main window, listed and opened in the next one on the same folder, where its
    // copies can be updated.
    void historyOutlivesTheWindow()
    {
        peers::BlogServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        TestFiles::ScratchCurrentFolder folder;
        RecordingPrompts prompts;
        NoCredentials credentials;
        {
            // This window is destroyed at the end of the block, so whatever the next one shows
            // must have come from the folder.
            TfrmQuillstep w(folder.path() + u'/', RecordingSeams(prompts, credentials));
            AddAccount(w, server.port(), u"Alice"_s, u"alice"_s, u"secret"_s);
            w.txtTitle->setText(u"Kept"_s);
            w.txtBlog->setText(u"kept text"_s);
            TPublisher &publisher = w.publishing->publisher;
            publisher.DiscoverBlogs();
            w.publishing->frmBlogs->blogtree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
            publisher.PostToCheckedBlogs(w.entryPage.Entry(), true);
            QCOMPARE(server.posts().size(), 1);
            // Lets the window close with no unsaved text.
            w.entryPage.DropChanges();
        }
        // The first window consumed its own seams, so a new set is built around the same prompts
        // and credentials.
        TMainWindowSeams seams = RecordingSeams(prompts, credentials);
        seams.copiesDialog = [](TfrmCopies &) { return int(QDialog::Accepted); };
        TfrmQuillstep w(folder.path() + u'/', std::move(seams));
        // The account comes back from the configuration; its password was kept nowhere.
        QCOMPARE(w.accounts.size(), size_t(1));
        // Has to be given before the update, which logs in to the server again.
        w.accounts.front()->password = u"secret"_s;
        w.actHistory->trigger();
        TfrmHistory *history = w.postedEntry->frmHistory;
        QCOMPARE(TopTitles(*history->entryTree), QStringList{u"Kept"_s});
        // Links the editor to the stored entry and its copies. Update Copies depends on this, as
        // the new window has posted nothing itself.
        history->btnOpen->click();
        QCOMPARE(w.txtBlog->text(), u"kept text"_s);
        w.txtBlog->setText(u"changed text"_s);
        w.actUpdateCopies->trigger();
        // Looks for the new words inside the content, which leaves room for markup around them. On
        // failure the message shows the prompts and the log, where the reason is likely to be.
        QVERIFY2(server.posts()[0][u"content"_s].toString().contains(u"changed text"_s),
                 qPrintable(prompts.messages.join(u'\n') + w.txtLog->toPlainText()));
    }
};

// Windows and widgets are created here, so the tests need a full application object and a platform
// to show them on.
QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
