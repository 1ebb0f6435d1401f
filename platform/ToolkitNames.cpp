#include "platform/ToolkitNames.h"

#include "platform/NativeDirectory.h"
#include "platform/NativeName.h"

#include <QFile>
#include <QStringList>

namespace {

enum class Found { None, One, Several };

// The entry of a folder that Qt shows as `shown`.
Found entryShownAs(const QString& folder, const QString& shown, QString& name)
{
    const auto native = NativeName::encode(folder);
    if (!native)
        return Found::None;
    int matches = 0;
    listNativeDirectory(*native, [&](const NativeEntry& entry) {
        if (QFile::decodeName(entry.name) == shown && ++matches == 1)
            name = NativeName::decode(entry.name);
    });
    return matches == 0 ? Found::None : matches == 1 ? Found::One : Found::Several;
}

} // namespace

namespace ToolkitNames {

std::optional<QString> exactPath(const QString& toolkitPath)
{
    if (!toolkitPath.contains(QChar::ReplacementCharacter))
        return toolkitPath;
    const QStringList parts = toolkitPath.split(u'/');
    QString exact;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString name = parts[i];
        if (name.contains(QChar::ReplacementCharacter)) {
            const QString folder = i == 0            ? QStringLiteral(".")
                                   : exact.isEmpty() ? QStringLiteral("/")
                                                     : exact;
            if (entryShownAs(folder, parts[i], name) == Found::Several)
                return std::nullopt;
        }
        if (i > 0)
            exact += u'/';
        exact += name;
    }
    return exact;
}

} // namespace ToolkitNames
