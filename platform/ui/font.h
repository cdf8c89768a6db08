#pragma once
// A control's or a canvas's font: name, character height in pixels, colour, style.
// "MS Sans Serif", "Arial", "Tahoma" and an empty name show in Liberation Sans (the
// system's sans font when that is missing).
#include "rtl/ansi_string.h"
#include "ui/color.h"

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
/// A set of TFontStyle bits.
using TFontStyles = int;

/// Told when a font it owns changes.
class TFontOwner {
 public:
  virtual void FontChanged() = 0;

 protected:
  ~TFontOwner() = default;
};

class TFont {
 public:
  TFont() = default;
  /// Copies the values only; this font keeps its owner and tells it.
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);

  const AnsiString& Name() const { return name_; }
  void SetName(const AnsiString& name);
  /// Character height in pixels (always positive).
  int Height() const { return height_; }
  /// Sets the character height in pixels; a negative value counts by its size, 0 is ignored.
  void SetHeight(int pixels);
  /// Size in points at 96 pixels per inch (rounded).
  int Size() const;
  /// Sets the size in points at 96 pixels per inch; 0 or less is ignored.
  void SetSize(int points);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  bool Bold() const { return (style_ & fsBold) != 0; }
  void SetBold(bool bold);

  /// For the control that holds this font: whom to tell on changes (nullptr for none).
  void SetOwner(TFontOwner* owner) { owner_ = owner; }
  /// Sets every value without telling the owner.
  void AssignQuietly(const TFont& other);

 private:
  void Changed();
  AnsiString name_ = "MS Sans Serif";
  int height_ = 11;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  TFontOwner* owner_ = nullptr;
};
