/*
 * Folds errno values into the smaller set of FileError numbers with one switch that keeps no
 * state, so several system causes share one result.
 */
#include "fileerrors.h"

#include <cerrno>

int FileErrorFromErrno(int err) {
    switch (err) {
    case 0:
        return FileError::None;
    case ENOMEM:
        return FileError::OutOfMemory;
    // ENOENT can also mean a missing folder; CreateTempBeside therefore returns PathNotFound for
    // it by itself instead of asking here.
    case ENOENT:
        return FileError::FileNotFound;
    case ENOTDIR:
    case ELOOP:
        return FileError::PathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
        return FileError::BadFileName;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
        return FileError::PermissionDenied;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENOTCONN:
        return FileError::DriveNotReady;
    case EIO:
        return FileError::DeviceIO;
    case EMFILE:
    case ENFILE:
        return FileError::TooManyFiles;
    default:
        return FileError::PathFileAccess;
    }
}
