#pragma once

#include <QByteArray>

// The i-th class of the Python-like text: 29 lines, a class with six methods, about 40 bytes
// a line, LF line ends.
inline QByteArray pythonLikeClass(int i)
{
    const QByteArray n = QByteArray::number(i);
    QByteArray text = "class Widget" + n + "(Base):\n";
    for (int m = 0; m < 6; ++m) {
        text += "    def method_" + QByteArray::number(m) + "(self, a, b):\n";
        text += "        value = compute(a, b)  # step " + n + "\n";
        text += "        return value + self.offset\n\n";
    }
    return text;
}

// A Python-like text of at least `size` bytes: classes with methods, about 40 bytes a line, LF
// line ends. One class and six functions for every 29 lines.
inline QByteArray pythonLike(qsizetype size)
{
    QByteArray text;
    text.reserve(size + 200);
    for (int i = 0; text.size() < size; ++i)
        text += pythonLikeClass(i);
    return text;
}
