#pragma once
// One source line in either pass: comments, labels, the mnemonic's encoder, and
// in pass 2 the line's listing text and its error report.

namespace corvac {

/// Processes `line` (zero-terminated, split in place). In pass 1 defines labels
/// and moves AddressCounter; in pass 2 also writes the listing line and, for a
/// line in error, the error line, the console report and one more ErrorCount.
void ProcessLine(char* line);

}  // namespace corvac
