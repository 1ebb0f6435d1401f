#pragma once

#include <QRegularExpression>
#include <QTest>

// Makes every warning fail the running test function, but for the offscreen platform's note
// that it cannot pass a window's size hints on (it has no window manager to pass them to).
// Qt forgets the request after each test function and data row, so every suite makes it in
// its init().
inline void failOnWarnings()
{
    static const QRegularExpression anyButTheOffscreenNote(
        QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)$)"));
    QTest::failOnWarning(anyButTheOffscreenNote);
}
