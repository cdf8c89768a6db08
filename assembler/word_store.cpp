/*
 * Puts words into the program image and address fields into the listing; a field must be written
 * before StoreWord moves the address on.
 */
#include "word_store.h"

#include "assembler_state.h"
#include "rtl/number_text.h"

namespace corvac {

void StoreWord(int word) {
  if (AddressCounter < kProgramWords) {
    // High byte first: 0x9D80 at address 3 puts 0x9D in byte 6 and 0x80 in byte 7.
    ProgramImage[2 * AddressCounter] = static_cast<unsigned char>((word >> 8) & 0xFF);
    ProgramImage[2 * AddressCounter + 1] = static_cast<unsigned char>(word & 0xFF);
  }
  AdvanceAddress(1);
}

void WriteCodeField(int code) {
  ListingFile.Write(IntToHex(AddressCounter, 2));
  ListingFile.Write(" ");
  ListingFile.Write(IntToHex(code, 4));
  ListingFile.Write("    ");
}

void WriteAddressField() {
  ListingFile.Write(IntToHex(AddressCounter, 2));
  ListingFile.Write("         ");
}

}  // namespace corvac
