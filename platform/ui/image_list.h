#pragma once
// TImageList: a numbered list of small pictures of one size (16 x 16 by default),
// drawn on canvases and shown on tool buttons and speed buttons.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "rtl/ansi_string.h"
#include "ui/object.h"

class TCanvas;
class QPixmap;

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner);
  ~TImageList() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Sets the picture size for the pictures added later; values below 1 count as 1.
  void SetSize(int width, int height);
  int Count() const;

  /// Adds a picture given as an XPM text array; returns its index, or -1 when the array
  /// is no valid picture. Pictures of another size are scaled to the list's size.
  int AddXpm(const char* const* xpm);
  /// Adds a picture from encoded image data (PNG, BMP, XPM...); -1 when not readable.
  int AddData(const std::uint8_t* data, std::size_t size);
  /// Adds a picture from rows of 0xAARRGGBB pixels, width x height of them; -1 when the
  /// sizes are not positive.
  int AddPixels(const std::uint32_t* argb, int width, int height);
  /// Adds a picture from a file; -1 when it cannot be read.
  int AddFile(const AnsiString& path);
  void Clear();

  /// Draws picture `index` with its top left corner at (x, y) of the canvas; a disabled
  /// picture is drawn greyed. Nothing when the index is out of range or the canvas is not
  /// painting.
  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

  /// The picture as a pixmap; a null pixmap when the index is out of range.
  QPixmap Pixmap(int index) const;
  /// The colour of one pixel of picture `index` as 0xAARRGGBB (0 outside).
  std::uint32_t PixelAt(int index, int x, int y) const;

 private:
  struct Data;
  int AddImage(const void* qimage);
  std::unique_ptr<Data> data_;
  int width_ = 16;
  int height_ = 16;
};
