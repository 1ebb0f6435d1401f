#include "app/PictureLabel.h"

#include <QEvent>

PictureLabel::PictureLabel(Drawing drawing, QWidget* parent) : QLabel(parent), m_drawing(drawing)
{
    drawForScreen();
}

bool PictureLabel::event(QEvent* event)
{
    // Moving to another screen, or being shown on one for the first time, can change the ratio.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show)
        drawForScreen();
    return QLabel::event(event);
}

void PictureLabel::drawForScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (!pixmap().isNull() && qFuzzyCompare(pixmap().devicePixelRatio(), ratio))
        return;
    setPixmap(m_drawing(ratio));
}
