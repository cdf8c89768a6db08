#pragma once
// The program's 8-bit text type: bytes as they are, no encoding implied.
#include <string>

using AnsiString = std::string;
