#pragma once
// How a statement's word reaches the listing and the program image.

namespace corvac {

/// Stores the low 16 bits of `word` at AddressCounter when it is below 96, then
/// moves AddressCounter on by one in every case (a word beyond memory is dropped).
void StoreWord(int word);

/// Writes a statement's code field to the listing: the address (two hex digits,
/// more when needed), a space, IntToHex(code, 4) and four spaces.
void WriteCodeField(int code);

/// Writes the address (two hex digits, more when needed) and nine spaces: the
/// code field of a statement or label that takes no word of its own.
void WriteAddressField();

}  // namespace corvac
