#pragma once
// The files written after pass 2: program image (.hex), bit string (.bin) and
// the listing's summary (.lst), with the console totals.
#include "rtl/ansi_string.h"

namespace corvac {

/// Writes the 12 image lines and one "@ address name" line per segment to the
/// open ImageFile. Write errors show when ImageFile is closed.
void WriteImageFile();

/// Creates `name` (binary) with the three engine start lines and 96 word lines
/// of 0 and 1 digits. On failure prints "Can't create binary file!" and returns
/// false; also false when a write fails.
bool WriteBitStringFile(const AnsiString& name);

/// Writes the label and segment tables and the memory and error totals to the
/// open ListingFile, and the two totals to the console.
void WriteListingSummary();

}  // namespace corvac
