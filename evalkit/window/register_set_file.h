#pragma once
// Register-set files (.krv): one line per register row, in row order, holding the row's
// register address and value as two upper-case hex digits each, separated by one space,
// with CR LF line ends and nothing else. No Qt here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One row of a register-set file; only the low 8 bits of each number are written.
struct RegisterSetLine {
  int address = 0;
  int value = 0;
};

/// The longest line a reader takes; a longer line is cut there and ends the reading.
inline constexpr int kRegisterSetLineLimit = 31;

/// The file's text for `rows`, one "AA VV" line with CR LF each. Never fails.
std::string RegisterSetText(const std::vector<RegisterSetLine>& rows);

/// Scans one line as "%x %x": true, with the second number in `value`, when the line holds
/// two hexadecimal numbers; false (value untouched) otherwise.
bool ScanRegisterSetLine(std::string_view line, int& value);

/// The values of rows 0..count-1 from the file at `path`, read in text mode: line j gives row j
/// the second of its two numbers; a line without two numbers, every row after the end of the
/// text, and every row after a line longer than the limit (itself cut to the limit) keep 0.
/// A count of 0 or less gives an empty table; nullopt when the file cannot be opened.
std::optional<std::vector<int>> ReadRegisterSetFile(const std::string& path, int count);

/// Puts `text` in place of the file at `path` so that the old file is not lost: the text goes
/// to a new file in the file's folder, which is renamed over it only once fully written. A
/// symbolic link is followed to the file it names (which need not exist yet), and that file is
/// replaced, so the link stays; in a sticky folder that everyone may write (as /tmp) only the
/// user's own links and the folder owner's are followed, as the kernel follows them. Where the
/// folder takes no new file, or refuses to rename one over the file (a sticky folder over
/// another user's file), but the file itself may be written, the file is opened as it is (never
/// re-created) and truncated and written in place. Returns false, leaving any old file as it
/// was and no temporary file behind, when a link on the way must not be followed, when the new
/// file cannot be created, written or renamed, when the place is taken by something else than
/// a regular file, and when the file written in place cannot be opened or written (its old
/// text is then gone, as with any plain rewrite).
bool ReplaceFileText(const std::string& path, std::string_view text);
