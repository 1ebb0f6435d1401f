#include "app/Pictures.h"

#include "app/LazyIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResource>

namespace {

const QColor Ink(0x1f, 0x3a, 0x5f);
const QColor Accent(0xf2, 0xb7, 0x05);

QFont pictureFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A rounded tile with a code bracket pair and a cursor bar: the program's mark.
void drawMark(QPainter& painter, const QRectF& box)
{
    const qreal unit = box.width() / 16.0;
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, Ink.lighter(140));
    fill.setColorAt(1, Ink);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 3 * unit, 3 * unit);

    QPen pen(Qt::white, 1.6 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF o = box.topLeft();
    painter.drawPolyline(QPolygonF{o + QPointF(6 * unit, 4 * unit), o + QPointF(3 * unit, 8 * unit),
                                   o + QPointF(6 * unit, 12 * unit)});
    painter.drawPolyline(QPolygonF{o + QPointF(10 * unit, 4 * unit),
                                   o + QPointF(13 * unit, 8 * unit),
                                   o + QPointF(10 * unit, 12 * unit)});
    pen.setColor(Accent);
    painter.setPen(pen);
    painter.drawLine(o + QPointF(8 * unit, 5 * unit), o + QPointF(8 * unit, 11 * unit));
}

// A white picture of `size` points, `pixelRatio` device pixels to the point: painting on it
// is given in points.
QPixmap whiteCanvas(QSize size, qreal pixelRatio)
{
    QPixmap pixmap((QSizeF(size) * pixelRatio).toSize());
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::white);
    return pixmap;
}

// The pixels of a picture kept in the program's resources, where they lie in the program for as
// long as it runs; none unless the file is there, uncompressed, and holds `bytes` bytes.
const uchar* keptFile(const char* name, qint64 bytes)
{
    const QResource kept(QStringLiteral(":/pictures/") + QLatin1String(name));
    return kept.isValid() && kept.compressionAlgorithm() == QResource::NoCompression &&
                   kept.size() == bytes
               ? kept.data()
               : nullptr;
}

// The bytes of a kept square picture of `size` pixels a side, 32 bits a pixel.
constexpr qint64 squareBytes(int size)
{
    return qint64(size) * size * 4;
}

} // namespace

namespace Pictures {

QPixmap applicationMark(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawMark(painter, QRectF(0, 0, size, size));
    return pixmap;
}

QByteArray drawMarks()
{
    QByteArray pixels;
    for (const int size : IconSizes)
        pixels += keptPixels(applicationMark(size).toImage(), KeptMarkFormat);
    return pixels;
}

QIcon applicationIcon()
{
    // Made when a desktop first asks for it; the offscreen platform never does. An X window
    // manager is sent every size, so the largest is 128: a desktop that shows the program
    // larger takes the installed theme icons, which go up to 256. Drawing the six marks cost
    // the start about a millisecond under X; the kept pixels cost their copy.
    return LazyIcon::of([] {
        qint64 keptSize = 0;
        for (const int size : IconSizes)
            keptSize += squareBytes(size);
        QIcon icon;
        const uchar* pixels = keptFile(KeptMarksFile, keptSize);
        for (const int size : IconSizes) {
            if (pixels) {
                const QImage image(pixels, size, size, size * 4, KeptMarkFormat);
                icon.addPixmap(QPixmap::fromImage(image));
                pixels += squareBytes(size);
            } else {
                icon.addPixmap(applicationMark(size));
            }
        }
        return icon;
    });
}

QByteArray keptPixels(const QImage& image, QImage::Format format)
{
    // A row of 32-bit pixels needs no padding: the rows lie one after another.
    const QImage kept = image.convertToFormat(format);
    return QByteArray(reinterpret_cast<const char*>(kept.constBits()), kept.sizeInBytes());
}

QPixmap welcome(qreal pixelRatio)
{
    // Drawing its words would cost the start two more faces of a font and their glyphs; the
    // pixels kept in the program's resources (uncompressed, read in place) cost a copy.
    if (qFuzzyCompare(pixelRatio, 1.0)) {
        const int width = WelcomeSize.width();
        const int height = WelcomeSize.height();
        if (const uchar* pixels = keptFile(KeptWelcomeFile, qint64(width) * height * 4))
            return QPixmap::fromImage(QImage(pixels, width, height, width * 4, KeptFormat));
    }
    return drawWelcome(pixelRatio);
}

QPixmap drawWelcome(qreal pixelRatio)
{
    QPixmap pixmap = whiteCanvas(WelcomeSize, pixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(0xe8, 0xf1, 0xfb));
    sky.setColorAt(1, Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(4, 4, 412, 292), 18, 18);

    drawMark(painter, QRectF(30, 40, 128, 128));

    painter.setPen(Ink);
    painter.setFont(pictureFont(54, true));
    painter.drawText(QRectF(176, 52, 230, 70), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tesvio"));
    painter.setFont(pictureFont(15, false));
    painter.drawText(QRectF(180, 122, 232, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("Write, run and debug Python"));

    // A few lines of "code" in the editor's spirit.
    const QColor lines[] = {QColor(0xc2, 0x70, 0xe2), Ink, QColor(0x5b, 0xd0, 0x5f), Ink};
    const int widths[] = {180, 250, 140, 210};
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(lines[i]);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(i == 0 ? 40 : 64, 196 + i * 20, widths[i], 9), 4, 4);
    }
    return pixmap;
}

QPixmap help(qreal pixelRatio)
{
    QPixmap pixmap = whiteCanvas(QSize(220, 220), pixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(Ink, 8));
    painter.setBrush(QColor(0xe8, 0xf1, 0xfb));
    painter.drawEllipse(QRectF(14, 14, 192, 192));

    painter.setPen(Ink);
    painter.setFont(pictureFont(130, true));
    painter.drawText(QRectF(14, 8, 192, 192), Qt::AlignCenter, QStringLiteral("?"));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Accent);
    painter.drawEllipse(QRectF(150, 150, 44, 44));
    return pixmap;
}

} // namespace Pictures
