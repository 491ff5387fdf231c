#pragma once

#include <thread>

namespace platform {

// Reads the system's font configuration on a helper thread while the
// application object connects to the display. Qt reads it on the first text
// a widget measures, on the one user-interface thread, and on a desktop the
// two overlap almost entirely. Create it before the QApplication and join it
// right after, before any widget is built.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void Join();

private:
    std::thread m_thread;
};

} // namespace platform
