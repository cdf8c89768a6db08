#pragma once
// Opening a file that is to be read as text: only a regular file will do.

/// A descriptor open for reading (blocking, close-on-exec) when `path` names a regular file,
/// links followed; -1 for anything else (a missing file, a folder, a device, a FIFO). Never
/// waits for a FIFO's writer.
int OpenRegularFileForReading(const char* path);
