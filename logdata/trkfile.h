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

// Replaces the file at `path` with `bytes` through a temporary file in the
// same folder that is flushed to disk and then renamed over the old file, so
// a save that fails leaves the previous file whole and no temporary behind.
// An existing read-only file is not replaced. Returns a FileError number.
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
