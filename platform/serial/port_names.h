#pragma once
// Where the port names COM1 to COM16 lead.
#include <string>
#include <string_view>

namespace serial {

/// Device path of "COM1".."COM16": with QV71401_PORTS_DIR set, that folder's entry
/// of the same name; else COM1-8 -> /dev/ttyACM0-7 and COM9-16 -> /dev/ttyUSB0-7.
/// Empty for any other name (or an empty QV71401_PORTS_DIR).
std::string PortDevicePath(std::string_view com_name);

}  // namespace serial
