#pragma once

#include <QApplication>
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The widgets some readers fill need an application; one is made before the first input and
// lives for the whole run. The offscreen platform lets it run without a display.
inline void startFuzzApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// Cuts an input into parts: each part but the last is preceded by a length byte.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size)
        : m_rest(reinterpret_cast<const char*>(data), qsizetype(size))
    {
    }

    uint8_t byte()
    {
        if (m_rest.isEmpty())
            return 0;
        const uint8_t b = uint8_t(m_rest.front());
        m_rest = m_rest.sliced(1);
        return b;
    }
    // A part of at most `limit` bytes, its length given by the next byte.
    QByteArray part(int limit = 255)
    {
        const qsizetype wanted = qMin<qsizetype>(byte() % (limit + 1), m_rest.size());
        const QByteArray taken = m_rest.first(wanted).toByteArray();
        m_rest = m_rest.sliced(wanted);
        return taken;
    }
    QByteArray rest() const { return m_rest.toByteArray(); }

private:
    QByteArrayView m_rest;
};

// A finding the sanitizers cannot see: a wrong result. Aborting makes libFuzzer keep the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
