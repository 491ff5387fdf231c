#pragma once

#include "trackdata.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <functional>
#include <sys/types.h>

// Writes up to `size` bytes to the open descriptor `fd` and behaves as
// ::write does (bytes written, or -1 with errno set). Tests pass one that
// fails part-way; the default is ::write.
using WriteChunkFunction = std::function<ssize_t(int fd, const char* data, std::size_t size)>;
// Behaves as ::open does (a descriptor, or -1 with errno set).
using OpenFileFunction = std::function<int(const char* name, int flags, mode_t mode)>;

// The system calls a log's reading opens and every write go through; an
// empty member is the system's own. A failing disk, drive or lock is put in place
// with these, so the commands above can be driven through their failures.
struct TrackLogFileCalls {
    OpenFileFunction open;
    WriteChunkFunction write;
};
// Puts `calls` in place for every later read and write; returns the ones
// that were in place.
TrackLogFileCalls SetTrackLogFileCalls(TrackLogFileCalls calls);

// Replaces the file at `path` with `bytes` through a temporary file in the
// same folder that is flushed to disk and then renamed over the old file, so
// a save that fails leaves the previous file whole and no temporary behind,
// even when the folder is renamed or removed while the save runs.
// A symbolic link, dangling or not, has its target replaced and stays a link.
// An existing read-only file is not replaced, and anything but a regular file
// (a folder, a pipe, a device, a socket) is refused. Temporaries that an
// earlier, killed save of the same file left behind are removed. `writeChunk`
// stands in for the write call of TrackLogFileCalls. Returns a FileError
// number.
int ReplaceFileContents(const QString& path, QByteArrayView bytes,
                        const WriteChunkFunction& writeChunk = {});

// Encodes `log` and replaces the file at `path` with it. Returns a FileError
// number.
int WriteTrackLogFile(const QString& path, const TrackLog& log,
                      const WriteChunkFunction& writeChunk = {});

// Reads the log at `path` into `log` (untouched unless the result is 0).
// Returns a FileError number; FileError::NotValidTrackLog for bytes that break
// the reading rules.
int ReadTrackLogFile(const QString& path, TrackLog& log);
