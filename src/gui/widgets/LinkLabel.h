#pragma once

#include <QColor>
#include <QLabel>

// A label that acts as a web link: underlined, with a hand cursor; blue, purple while the mouse
// is over it, red once clicked (until the mouse leaves it). Enter or Space also follows it when
// it has the focus.
class TLinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLinkLabel(const QString &text, QWidget *parent = nullptr);

    QColor Colour() const { return palette().color(QPalette::WindowText); }

    static QColor Normal() { return Qt::blue; }
    static QColor Hover() { return QColor(128, 0, 128); } // purple
    static QColor Visited() { return Qt::red; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetColour(const QColor &colour);
    void Follow();
};
