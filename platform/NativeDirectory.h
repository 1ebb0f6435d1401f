#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// One folder's entries by their native names, in the order the file system gives them, "." and
// ".." left out, each with what it is once links are followed. The names are bytes: decoding
// them is the caller's business (see NativeName).
struct NativeEntry {
    enum class Kind { Directory, RegularFile, Other, Missing }; // Missing: a dangling link
    QByteArray name;
    Kind kind = Kind::Other;
    bool isLink = false;
};

// Answers false when the folder cannot be listed. `each` may throw; the folder is closed.
bool listNativeDirectory(const QByteArray& path,
                         const std::function<void(const NativeEntry&)>& each);

// A native path with every link followed and "." and ".." taken out, decoded as NativeName
// decodes names; empty when nothing is there.
QString canonicalNativePath(const QString& nativePath);
