// Prints the size of its own version block: 0, since nothing in this program defines one.
#include <cstdio>

#include "rtl/file_name.h"
#include "version/version_info.h"

int main() {
  std::printf("%zu\n", VersionInfoSize(ProgramPath()));
  return 0;
}
