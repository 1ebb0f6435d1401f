#pragma once

#include <QLabel>

// A label that shows one of the pictures drawn in code (see Pictures), drawn for the pixel
// ratio of the screen it is on: a picture drawn one device pixel per point and stretched
// looks blurred where the screen has two. It draws the picture again when it comes onto a
// screen of another ratio.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    using Drawing = QPixmap (*)(qreal pixelRatio);

    explicit PictureLabel(Drawing drawing, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void drawForScreen();

    Drawing m_drawing;
};
