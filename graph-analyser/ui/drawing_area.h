#pragma once
// The main window's drawing surface: shows the last copied picture at the scroll offsets it was
// copied with and hands its mouse events to the main window. It never renders by itself.

#include <QImage>
#include <QWidget>

namespace tavmap {

class TForm1;

class DrawingArea : public QWidget {
    Q_OBJECT
public:
    explicit DrawingArea(TForm1 &form, QWidget *parent = nullptr);

    // The picture shown from now on; `source` is its point at the area's top-left corner.
    void ShowPicture(const QImage &picture, QPoint source);
    const QImage &ShownPicture() const { return shown_; }
    QPoint ShownSource() const { return source_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TForm1 &form_;
    QImage shown_;
    QPoint source_;
};

} // namespace tavmap
