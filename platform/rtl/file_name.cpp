/*
 * Edits names as plain text and finds the program's own path through the /proc/self/exe link.
 */
#include "file_name.h"

#include <unistd.h>

#include <climits>

AnsiString ChangeFileExt(const AnsiString& name, const AnsiString& ext) {
  const std::size_t sep = name.find_last_of("/\\:");
  const std::size_t dot = name.find_last_of('.');
  // In "a.b/c" the dot stands before the slash, so it belongs to the folder and ext is appended.
  if (dot != AnsiString::npos && (sep == AnsiString::npos || dot > sep)) return name.substr(0, dot) + ext;
  return name + ext;
}

AnsiString ProgramPath() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the length must come from n.
  return AnsiString(buf, static_cast<std::size_t>(n));
}

AnsiString ProgramFolder() {
  const AnsiString path = ProgramPath();
  const std::size_t slash = path.find_last_of('/');
  if (slash == AnsiString::npos) return {};
  return path.substr(0, slash + 1);
}
