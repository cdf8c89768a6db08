#pragma once
// TImage: shows one picture, at its top left corner, centred, or stretched.
#include <cstddef>
#include <cstdint>

#include "ui/control.h"

class TImage : public TControl {
 public:
  explicit TImage(TControl* parent);

  /// Reads the picture from a file; false (and the picture unchanged) when unreadable.
  bool LoadFromFile(const AnsiString& path);
  /// Reads the picture from encoded data (PNG, JPEG, BMP, XPM...); false when unreadable.
  bool LoadFromData(const std::uint8_t* data, std::size_t size);
  /// Takes an XPM text array; false when it is no picture.
  bool LoadFromXpm(const char* const* xpm);
  bool HasPicture() const;
  int PictureWidth() const;
  int PictureHeight() const;

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Center() const { return center_; }
  void SetCenter(bool center);
  /// With Stretch: keep the picture's proportions.
  bool Proportional() const { return proportional_; }
  void SetProportional(bool proportional);

  TNotifyEvent OnClick;

 protected:
  void MouseClicked() override;

 private:
  friend class TImageWidget;
  bool stretch_ = false;
  bool center_ = false;
  bool proportional_ = false;
};
