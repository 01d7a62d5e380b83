#pragma once

// What a test of posting runs needs without the main window: the program state (its post history
// in the given folder), the post dialog with the two post submenus, a recording view and the
// publisher over them, with the id of the entry the history recorded last.

#include "RecordingPublishView.h"
#include "core/publish/Publisher.h"
#include "core/store/AddressBook.h"
#include "core/store/PostHistory.h"
#include "gui/main/ProgramState.h"
#include "gui/publish/PostDialog.h"
#include "gui/publish/PostTargets.h"

#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include <memory>

struct PublisherRig
{
    // folder: ends in "/"; logLevel: the highest log level the view records.
    PublisherRig(const QString &folder, int logLevel)
        : state(folder, nullptr), view(logLevel), targets(dialog, postMenu, postAndPublishMenu),
          publisher(state.accounts, state.settings, state.addressBook, view, targets)
    {
        state.addressBook = std::make_unique<TAddressBook>();
        publisher.history = [this] { return state.History(); };
        publisher.entryRecorded = [this](qint64 id) { entryId = id; };
    }

    // Ticks every blog of the post dialog.
    void checkAll()
    {
        for (QTreeWidgetItemIterator it(dialog.blogtree); *it; ++it)
            if ((*it)->parent() && TPostTargets::BlogOf(*it))
                (*it)->setCheckState(0, Qt::Checked);
    }
    // Answers the post dialog the next time it shows: `choose` sees it first, then Post (or Cancel)
    // is pressed; dialogSeen tells whether it showed.
    void answerDialog(std::function<void(TfrmBlogs &)> choose, bool post = true)
    {
        dialogSeen = false;
        auto *poll = new QTimer(&dialog);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, &dialog, [this, poll, choose, post] {
            if (!dialog.isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            dialogSeen = true;
            if (choose)
                choose(dialog);
            (post ? dialog.Button1 : dialog.Button2)->click();
        });
        poll->start();
    }
    TPostHistory &history() { return *state.History(); }

    TProgramState state;
    RecordingPublishView view;
    TfrmBlogs dialog;
    QMenu postMenu{QStringLiteral("Post")};
    QMenu postAndPublishMenu{QStringLiteral("Post and Publish")};
    TPostTargets targets;
    TPublisher publisher;
    qint64 entryId = 0; // of the entry the history recorded last
    bool dialogSeen = false;
};
