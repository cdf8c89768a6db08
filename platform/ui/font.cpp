/*
 * Holds a font's values and reports changes to its owner. The setters compare, store and then call
 * Changed, while AssignQuietly stores without a report. Only the pixel height is kept; sizes in
 * points are converted to and from it.
 */
#include "ui/font.h"

#include <cstdlib>

// The owner is left out, so a copy reports to nobody until SetOwner is called on it.
TFont::TFont(const TFont& other)
    : name_(other.name_), height_(other.height_), color_(other.color_), style_(other.style_) {}

TFont& TFont::operator=(const TFont& other) {
  if (this != &other) {
    AssignQuietly(other);
    Changed();
  }
  return *this;
}

void TFont::AssignQuietly(const TFont& other) {
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
}

// Each setter given the value the font has changes nothing: its owner applies nothing
// again and keeps following its parent's font.
void TFont::SetName(const AnsiString& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int pixels) {
  if (pixels == 0 || std::abs(pixels) == height_) return;
  height_ = std::abs(pixels);
  Changed();
}

int TFont::Size() const {
  // Adding 48, half of 96, rounds to the nearest point: 11 pixels give 840 / 96 = 8.
  return (height_ * 72 + 48) / 96;
}

void TFont::SetSize(int points) {
  if (points <= 0 || (points * 96 + 36) / 72 == height_) return;
  // Rounded like Size: 8 points give 804 / 72 = 11 pixels.
  height_ = (points * 96 + 36) / 72;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetBold(bool bold) {
  SetStyle(bold ? (style_ | fsBold) : (style_ & ~fsBold));
}

void TFont::Changed() {
  if (owner_ != nullptr) owner_->FontChanged();
}
