#pragma once

#include "gui/publish/PreviewViewInterface.h"

#include <QObject>

// Makes the Preview page's web view with Qt WebEngine.
class TWebPreviewPlugin : public QObject, public IPreviewViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IPreviewViewFactory_iid)
    Q_INTERFACES(IPreviewViewFactory)

public:
    QWidget *CreateView(QWidget *parent, std::function<void(bool ok)> loadFinished) override;
    void Load(QWidget *view, const QUrl &url) override;
};
