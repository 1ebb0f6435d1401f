#pragma once

#include <QProxyStyle>

// The application's style, whose standard pictures are made when first drawn (see LazyIcon).
// The style reads every size of a picture as soon as it is asked for one, and to read each file
// it first asks every image format plugin whether it knows it, loading them all: the menu bar
// asks for its overflow button's picture when it is made, though the button is seldom shown.
class LazyIconStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Over the style the application would have had (the desktop's, or the one asked for).
    LazyIconStyle() = default;

    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
