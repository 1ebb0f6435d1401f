#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QStyle>

#include <functional>

// An icon made only when it is first drawn or measured. The style reads and decodes every size
// of a standard picture as soon as it is asked for one, and the program's mark is drawn at
// seven sizes: for the window's forty or so buttons and menu items and its icon, that was a
// third of what building the window cost, while most of them are on pages and in menus not
// shown at first.
//
// Such an icon is never null: whatever it is made of must give a picture.
class LazyIcon final : public QIconEngine {
public:
    using Making = std::function<QIcon()>;

    static QIcon of(Making making);
    // The style's standard picture.
    static QIcon standard(QStyle::StandardPixmap picture);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("LazyIcon"); }
    QIconEngine* clone() const override { return new LazyIcon(*this); }

private:
    explicit LazyIcon(Making making) : m_making(std::move(making)) {}
    const QIcon& made();

    Making m_making;
    QIcon m_icon;
    bool m_made = false;
};
