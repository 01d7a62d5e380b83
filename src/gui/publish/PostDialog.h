#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

// The post dialog "Post Blog": a check tree of accounts and their blogs, and Post / Cancel.
// Created once at start-up; its tree and the user's checks live until the blogs are cleared.
class TfrmBlogs : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBlogs(QWidget *parent = nullptr);

    // Account nodes at the top level, blog nodes below them. Checking an account node checks all
    // its blogs; the space bar toggles the current node.
    QTreeWidget *blogtree = nullptr;
    QPushButton *Button1 = nullptr; // "Post", the default button
    QPushButton *Button2 = nullptr; // "Cancel", also Esc

    void Button1Click();
    void Button2Click();
};
