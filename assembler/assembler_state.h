#pragma once
// The assembler's global state: one run over one source, shared by the driver,
// the line processing, the encoders and the output files.
#include "rtl/output_file.h"
#include "rtl/string_list.h"

namespace corvac {

/// Words of program memory, and bytes of the image that holds them.
constexpr int kProgramWords = 96;
constexpr int kImageBytes = 2 * kProgramWords;
/// Size of a line buffer: 255 characters and the terminating zero.
constexpr int kLineBufferSize = 256;

extern TStringList* LabelTable;                  // labels and their addresses, filled in pass 1
extern TStringList* SegmentTable;                // segments and their start addresses, filled in pass 2
extern OutputFile ListingFile;                   // the .lst file, text mode
extern OutputFile ImageFile;                     // the .hex file, text mode
extern int AddressCounter;                       // word address of the next statement
extern int SegmentBase;                          // address of the latest .segment, base of branch targets
extern int LineNumber;                           // number of the current pass-2 line
extern int ErrorCount;                           // pass-2 lines in error
extern unsigned char ProgramImage[kImageBytes];  // word w: bytes 2w (high) and 2w+1 (low)
extern char LineCopy[kLineBufferSize];           // the current line as read (pass 2)
extern char ErrorText[kLineBufferSize];          // the current line's last error message
extern int Pass;                                 // 0 in pass 1, 1 in pass 2

/// Clears the address counter, the error count and the image and sets the line
/// number to 1; the segment base and the pass are left alone. Never fails.
void ResetAssembler();

/// Replaces the current line's error message with `message` (cut at 255 characters).
void SetError(const char* message);

/// Moves AddressCounter on by `words` (0 or more), held at INT_MAX instead of
/// overflowing, so that huge reservations cannot wrap the address round.
void AdvanceAddress(long long words);

}  // namespace corvac
