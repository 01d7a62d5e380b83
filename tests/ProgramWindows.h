/*
 * Pairs a list of names with a factory that compares a name against string literals and returns a
 * new window owned by the caller. Some windows are built from members of the factory object, so
 * they must be destroyed before it. Those members stay in place between calls, so windows made
 * from one object share the same settings, prompts and editor.
 */
#pragma once

// The program's dialogs and windows, each made by name with what it needs, for the tests that
// look at all of them alike (a small screen, a dark palette).
#include "TestSeams.h"
#include "core/store/PostHistory.h"
#include "gui/edit/FindReplace.h"
#include "gui/edit/InsertDialog.h"
#include "gui/edit/SpellingDialog.h"
#include "gui/main/AboutDialog.h"
#include "gui/main/HelpWindow.h"
#include "gui/main/HistoryWindow.h"
#include "gui/options/OptionsContext.h"
#include "gui/options/OptionsDialog.h"
#include "gui/publish/CopiesDialog.h"
#include "gui/publish/OpenPostDialog.h"
#include "gui/publish/PostDialog.h"

#include <Qsci/qsciscintilla.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <vector>

// A name added here needs its own branch in Make, or it yields the history window.
inline const QStringList ProgramWindowNames{QStringLiteral("options"),    QStringLiteral("post"),
                                            QStringLiteral("copies"),     QStringLiteral("open from blog"),
                                            QStringLiteral("insert"),     QStringLiteral("find"),
                                            QStringLiteral("spelling"),   QStringLiteral("history"),
                                            QStringLiteral("user guide"), QStringLiteral("about")};

// Holds what the windows it makes refer to; it outlives them.
struct TProgramWindows
{
    RecordingPrompts prompts;
    std::vector<std::unique_ptr<tbloggeraccount>> accounts;
    TAddressBook addressBook;
    AppSettings settings;
    QStringList styleSheet;
    TSpellFlags spelling;
    // Declared after the six members it is initialised from, because members are constructed in
    // declaration order.
    TOptionsContext context{accounts, addressBook, settings, styleSheet, spelling, prompts};
    // A widget, so the QApplication must exist before this struct is created.
    QsciScintilla editor;
    // Declared before history, so the history is destroyed first and the folder is removed from
    // disk after it.
    QTemporaryDir folder;
    std::unique_ptr<TPostHistory> history;

    // One of ProgramWindowNames.
    std::unique_ptr<QWidget> Make(const QString &name)
    {
        if (name == QLatin1StringView("options"))
            return std::make_unique<TfrmOptions>(context);
        if (name == QLatin1StringView("post"))
            return std::make_unique<TfrmBlogs>();
        if (name == QLatin1StringView("copies"))
            return std::make_unique<TfrmCopies>(nullptr, QStringLiteral("Update Posted Copies"),
                                                QStringLiteral("Update"));
        if (name == QLatin1StringView("open from blog"))
            return std::make_unique<TfrmOpenPost>(nullptr, prompts);
        if (name == QLatin1StringView("insert"))
            return std::make_unique<TfrmInsert>();
        if (name == QLatin1StringView("find"))
            return std::make_unique<TfrmFindReplace>(editor);
        if (name == QLatin1StringView("spelling"))
            return std::make_unique<TfrmSpelling>();
        if (name == QLatin1StringView("user guide"))
            return std::make_unique<THelpWindow>(folder.path(), nullptr);
        if (name == QLatin1StringView("about"))
            return std::make_unique<TfrmAbout>();
        // Reached by "history" and by any name not matched above. A second call replaces the
        // earlier TPostHistory, so a history window made before must be gone by then.
        history = std::make_unique<TPostHistory>(folder.path());
        return std::make_unique<TfrmHistory>(*history, nullptr);
    }
};
