#pragma once
// The files written after pass 2: program image (.hex), bit string (.bin) and
// the listing's summary (.lst), with the console totals.
#include "rtl/ansi_string.h"
#include "rtl/output_file.h"

namespace corvac {

/// Writes the 12 image lines and one "@ address name" line per segment to the
/// open ImageFile. Write errors show when ImageFile is closed.
void WriteImageFile();

/// Creates `name` (binary) with the three engine start lines and 96 word lines
/// of 0 and 1 digits. When it cannot be created prints "Can't create binary
/// file!", when it cannot be written in full "Can't write NAME!"; false then.
bool WriteBitStringFile(const AnsiString& name);

/// Closes the output `file` named `name`. When a write, the flush or the close
/// failed prints "Can't write NAME!" and returns false.
bool CloseOutput(OutputFile& file, const AnsiString& name);

/// Writes the label and segment tables and the memory and error totals to the
/// open ListingFile, and the two totals to the console.
void WriteListingSummary();

}  // namespace corvac
