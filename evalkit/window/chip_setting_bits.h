#pragma once
// The setting controls of the chip settings and measurement groups as one family: each
// owns one bit (a check box) or one bit field (a radio group) of one register row. A
// change writes the row's shadow value with only those bits replaced; a refresh shows
// them from the shadow value. No Qt here.
#include <cstdint>

#include "window/chip_settings_layout.h"

class TForm1;

/// A check box that owns one bit of a row: ticked means the bit is 1.
struct OwnedBit {
  TCheckBox* TChipSettingsLayout::*box;
  int row;
  std::uint8_t mask;
};

/// A radio group whose item index (0..mask>>shift) is a bit field of a row.
struct OwnedField {
  TRadioGroup* TChipSettingsLayout::*group;
  int row;
  int shift;
  std::uint8_t mask;
};

/// Writes the row's shadow value with the box's bit set or cleared; nothing when the pages
/// are not usable.
void WriteOwnedBit(TForm1& form, const OwnedBit& bit);
/// Ticks the box from the row's shadow value (its click then writes nothing while FSyncing).
void ShowOwnedBit(TForm1& form, const OwnedBit& bit);
/// Writes the row's shadow value with the field replaced by the item index; nothing when
/// no item is selected or the pages are not usable.
void WriteOwnedField(TForm1& form, const OwnedField& field);
/// Selects the group's item from the row's shadow value.
void ShowOwnedField(TForm1& form, const OwnedField& field);
