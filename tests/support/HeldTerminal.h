#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// Stands in for the terminal, first in PATH, with a keyboard that the test holds: the window's
// input is a pipe that stays open until release(), so a window waiting for Enter stays open
// as a real one would. What the windows show goes to one console file, and each window notes
// its process id.
class HeldTerminal {
public:
    // When a window gets going: at once, or only once the test lets it (a terminal that is slow
    // to open its window). One that fails then closes without running its command, as a
    // terminal that cannot show its window does.
    enum class Opening { AtOnce, Late, LateAndFails };

    explicit HeldTerminal(Opening opening = Opening::AtOnce);
    ~HeldTerminal();

    HeldTerminal(const HeldTerminal&) = delete;
    HeldTerminal& operator=(const HeldTerminal&) = delete;

    QByteArray shown() const;
    // The process ids of the windows opened so far, oldest first.
    QList<qint64> windows() const;
    static bool isOpen(qint64 window);
    // Ends the input: every window waiting for Enter closes.
    void release();
    // Lets the late windows go on, those waiting and those still to come.
    void letGo() const;

    QTemporaryDir dir;

private:
    QByteArray m_savedPath;
    int m_keyboard = -1;
};
