#include "app/LazyIconStyle.h"

#include "app/LazyIcon.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

QIcon LazyIconStyle::standardIcon(StandardPixmap picture, const QStyleOption* option,
                                  const QWidget* widget) const
{
    // An option lives for this call alone.
    if (option)
        return QProxyStyle::standardIcon(picture, option, widget);
    const QPointer<QStyle> base = baseStyle();
    // Only watched, never changed: QPointer takes no pointer to const.
    const QPointer<QWidget> asker = const_cast<QWidget*>(widget);
    const bool asked = widget != nullptr;
    return LazyIcon::of([base, asker, asked, picture] {
        // Gone with the style or the widget that asked: as the application's style draws it now.
        if (!base || (asked && !asker))
            return QApplication::style()->standardIcon(picture);
        return base->standardIcon(picture, nullptr, asker.data());
    });
}
