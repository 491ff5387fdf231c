#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        // FcInit is safe from any thread; a second caller finds it done.
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself, later.
    }
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Join();
}

void FontConfigWarmUp::Join() {
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
