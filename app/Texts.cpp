#include "app/Texts.h"

#include <QFile>

// Resources of a static library must be registered by hand, from the global namespace.
static void initTextResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(tesvio);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// A resource text without the line break that ends its file.
QString resourceText(const QString& name)
{
    initTextResources();
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

namespace Texts {

QString help()
{
    return resourceText(QStringLiteral("help.txt"));
}

QString ownershipNotice()
{
    return resourceText(QStringLiteral("notice.txt"));
}

QString about()
{
    return resourceText(QStringLiteral("about.txt"));
}

QString license()
{
    return resourceText(QStringLiteral("license.txt"));
}

} // namespace Texts
