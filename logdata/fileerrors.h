#pragma once

#include "platform/errornumber.h"

// The file failure numbers the log commands tell apart: the program's own
// (platform::Err), and one result of the log's reader.
namespace FileError {
using namespace platform::Err;
// The bytes break the ".trk" reading rules; not a platform failure. The
// reader and writer never leave a file open, so they never report 55.
inline constexpr int NotValidTrackLog = 1000;
} // namespace FileError

// Maps a POSIX errno value onto the numbers above (PathFileAccess when
// nothing closer fits).
int FileErrorFromErrno(int err);
