#pragma once

#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

// The web view of the Preview page lives in a plugin loaded on first use, so that start-up does
// not load the web engine. The plugin's root object implements this factory.
class IPreviewViewFactory
{
public:
    virtual ~IPreviewViewFactory() = default;

    // Creates a web view as a child of parent. loadFinished is called after every load with
    // whether it succeeded.
    virtual QWidget *CreateView(QWidget *parent, std::function<void(bool ok)> loadFinished) = 0;
    // Opens url in a view made by CreateView; opening the same address again reloads it.
    virtual void Load(QWidget *view, const QUrl &url) = 0;
};

#define IPreviewViewFactory_iid "org.quillstep.IPreviewViewFactory/1.0"
Q_DECLARE_INTERFACE(IPreviewViewFactory, IPreviewViewFactory_iid)
