// libFuzzer entry for the ".trk" decoder. Beyond "never crashes", a log the
// decoder accepts must encode back to exactly the bytes it consumed.
#include "logdata/trkcodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto log = DecodeTrackLog(input);
    if (!log)
        return 0;
    const QByteArray again = EncodeTrackLog(*log);
    if (again.size() > input.size() || input.first(again.size()) != QByteArrayView(again))
        std::abort();
    return 0;
}
