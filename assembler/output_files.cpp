/*
 * Turns what pass 2 left in the program image, the two tables and the counters into the final
 * output text. The listing summary and the image go to global files that the driver has already
 * opened and closes afterwards, while the bit string file is opened and closed here. The writes
 * are not checked one by one: a failure shows when the file is closed, which is why closing
 * returns a result.
 */
#include "output_files.h"

#include <iostream>

#include "assembler_state.h"
#include "rtl/number_text.h"

namespace corvac {
namespace {

// Lines times bytes per line must equal kImageBytes (12 * 16 = 192), or the image loop would drop
// bytes or read past the array.
constexpr int kImageLines = 12;
constexpr int kBytesPerLine = 16;
constexpr int kEngines = 3;
constexpr const char* kNoStartLine = "01011111\n";  // 95, for an engine without a segment
constexpr const char* kRule = "================================";

// `bits` digits of `value`, most significant first.
AnsiString BitDigits(int value, int bits) {
  AnsiString digits(static_cast<std::size_t>(bits), '0');
  for (int i = 0; i < bits; ++i) {
    // Position i tests bit bits-1-i: for value 5 in 8 bits, i = 5 and i = 7 match, giving
    // 00000101.
    if (value & (1 << (bits - 1 - i))) digits[static_cast<std::size_t>(i)] = '1';
  }
  return digits;
}

void WriteTable(const TStringList& table) {
  for (int i = 0; i < table.Count(); ++i) {
    ListingFile.Write(table.Strings(i));
    ListingFile.Write(" = ");
    ListingFile.Write(IntToHex(table.Objects(i), 2));
    ListingFile.Write("\n");
  }
}

}  // namespace

void WriteImageFile() {
  for (int k = 0; k < kImageLines; ++k) {
    for (int l = 0; l < kBytesPerLine; ++l) {
      ImageFile.Write(IntToHex(ProgramImage[kBytesPerLine * k + l], 2));
      ImageFile.Write(" ");
    }
    ImageFile.Write("\n");
  }
  for (int i = 0; i < SegmentTable->Count(); ++i) {
    ImageFile.Write("@ ");
    ImageFile.Write(IntToHex(SegmentTable->Objects(i), 2));
    ImageFile.Write(" ");
    ImageFile.Write(SegmentTable->Strings(i));
    ImageFile.Write("\n");
  }
}

bool WriteBitStringFile(const AnsiString& name) {
  OutputFile file;
  if (!file.Open(name, OutputFile::Mode::Binary)) {
    std::cout << "Can't create binary file!" << '\n';
    return false;
  }
  // With more than three segments, only the first three in table order get a start line; the .hex
  // file lists them all.
  const int starts = SegmentTable->Count() < kEngines ? SegmentTable->Count() : kEngines;
  for (int i = 0; i < starts; ++i) {
    file.Write(BitDigits(SegmentTable->Objects(i) & 0xFF, 8));
    file.Write("\n");
  }
  for (int i = starts; i < kEngines; ++i) file.Write(kNoStartLine);
  for (int w = 0; w < kProgramWords; ++w) {
    // The high byte comes first: bytes 9C and 05 make 0x9C05, written as 1001110000000101.
    file.Write(BitDigits(ProgramImage[2 * w] * 256 + ProgramImage[2 * w + 1], 16));
    file.Write("\n");
  }
  return CloseOutput(file, name);
}

bool CloseOutput(OutputFile& file, const AnsiString& name) {
  if (file.Close()) return true;
  std::cout << "Can't write " << name << "!" << '\n';
  return false;
}

void WriteListingSummary() {
  ListingFile.Write("\n");
  ListingFile.Write(kRule);
  ListingFile.Write("\nLabels:\n");
  WriteTable(*LabelTable);
  ListingFile.Write("\n");
  ListingFile.Write(kRule);
  ListingFile.Write("\nSegments:\n");
  WriteTable(*SegmentTable);
  ListingFile.Write("\n");
  ListingFile.Write(kRule);
  ListingFile.Write("\n");
  // The counter runs on past the end of memory, so 96 still fits with 0 words free and 97 does
  // not.
  if (AddressCounter > kProgramWords) {
    ListingFile.Write("Not enough memory\n");
    std::cout << "Not enough memory" << '\n';
  } else {
    const AnsiString free_words = IntToStr(kProgramWords - AddressCounter);
    ListingFile.Write("Free memory: " + free_words + "\n");
    std::cout << "Free memory: " << free_words << '\n';
  }
  ListingFile.Write("Errors: " + IntToStr(ErrorCount) + "\n");
  std::cout << "Errors: " << IntToStr(ErrorCount) << '\n';
}

}  // namespace corvac
