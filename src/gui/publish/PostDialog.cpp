/*
 * Lays out the fixed-size dialog with its check tree and two buttons. The tree starts empty and is
 * filled from outside through blogtree; the buttons only set the dialog's result, so the ticks are
 * read from the tree afterwards.
 */
#include "gui/publish/PostDialog.h"

#include "gui/widgets/ScreenFit.h"

#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

TfrmBlogs::TfrmBlogs(QWidget *parent)
    // A fixed dialog with a title bar and no close box: it ends through Post, Cancel or Esc.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"frmBlogs"_s);
    setWindowTitle(tr("Post Blog"));
    setFixedSize(305, 302);
    KeepOnScreen(this);

    blogtree = new QTreeWidget(this);
    blogtree->setObjectName(u"blogtree"_s);
    blogtree->setAccessibleName(tr("Blogs"));
    // Positions are fixed, without a layout: the tree ends at 8 + 289 = 297, as does Cancel at 222
    // + 75, leaving a margin of 8 in the width of 305.
    blogtree->setGeometry(8, 8, 289, 257);
    blogtree->setHeaderHidden(true);
    blogtree->setColumnCount(1);
    blogtree->setIndentation(19);
    blogtree->setRootIsDecorated(true);
    blogtree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection stays visible when the tree loses the focus to the buttons.
    QPalette palette = blogtree->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    blogtree->setPalette(palette);

    Button1 = new QPushButton(tr("&Post"), this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setGeometry(141, 271, 75, 25);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmBlogs::Button1Click);

    Button2 = new QPushButton(tr("&Cancel"), this);

    Button2->setObjectName(u"Button2"_s);
    Button2->setGeometry(222, 271, 75, 25);
    // Focus on Cancel does not make it the default button: Enter still presses Post, while Space
    // presses Cancel.
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfrmBlogs::Button2Click);

    setTabOrder(blogtree, Button1);
    setTabOrder(Button1, Button2);
}

void TfrmBlogs::Button1Click()
{
    accept();
}

void TfrmBlogs::Button2Click()
{
    reject();
}
