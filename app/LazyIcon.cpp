#include "app/LazyIcon.h"

#include <QApplication>

QIcon LazyIcon::of(Making making)
{
    return QIcon(new LazyIcon(std::move(making)));
}

QIcon LazyIcon::standard(QStyle::StandardPixmap picture)
{
    return of([picture] { return QApplication::style()->standardIcon(picture); });
}

const QIcon& LazyIcon::made()
{
    if (!m_made) {
        m_icon = m_making();
        m_made = true;
    }
    return m_icon;
}

void LazyIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().actualSize(size, mode, state);
}

QPixmap LazyIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().pixmap(size, 1.0, mode, state);
}

QPixmap LazyIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // `size` is in device pixels here; the icon's own pixmap() takes it in points.
    return made().pixmap(size / scale, scale, mode, state);
}

QList<QSize> LazyIcon::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return made().availableSizes(mode, state);
}
