#pragma once

#include <exception>

namespace platform {

// The program tells failures apart by number, in the classic runtime's
// convention. A step that cannot go on throws one; the procedure that
// installed the handling decides what the user sees.
namespace Err {
inline constexpr int None = 0;
inline constexpr int InvalidCall = 5;
inline constexpr int OutOfMemory = 7;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
// A file still open from an earlier attempt.
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIO = 57;
inline constexpr int DiskFull = 61;
inline constexpr int TooManyFiles = 67;
// Write-protected disk, read-only file, or a file another program has locked.
inline constexpr int PermissionDenied = 70;
inline constexpr int DriveNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int DialogCancelled = 32755;
} // namespace Err

class ErrorNumber : public std::exception {
public:
    explicit ErrorNumber(int number) : m_number(number) {}
    int number() const { return m_number; }
    const char* what() const noexcept override { return "runtime error"; }

private:
    int m_number;
};

} // namespace platform
