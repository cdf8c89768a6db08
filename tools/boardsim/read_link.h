#pragma once
// The target of a symbolic link, as readlink(2) gives it.
#include <string>

namespace boardsim {

/// The target of the link at `path`; "" when it is no link or cannot be read.
std::string ReadLink(const std::string& path);

}  // namespace boardsim
