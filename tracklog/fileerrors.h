#pragma once

// The program's file failure numbers, as the log commands tell them apart.
namespace FileError {
inline constexpr int None = 0;
inline constexpr int OutOfMemory = 7;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
// The log file is still open from an earlier attempt. The reader and writer
// here never leave a file open, so they never report it.
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIO = 57;
inline constexpr int DiskFull = 61;
inline constexpr int TooManyFiles = 67;
// Write-protected disk, read-only file, or a file another program has locked.
inline constexpr int PermissionDenied = 70;
inline constexpr int DriveNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
// The bytes break the ".trk" reading rules; not a platform failure.
inline constexpr int NotValidTrackLog = 1000;
} // namespace FileError

// Maps a POSIX errno value onto the numbers above (PathFileAccess when
// nothing closer fits).
int FileErrorFromErrno(int err);
