/*
 * Stores pictures as ARGB images and hands them out by index. The public Add functions build a
 * QImage and pass it to AddImage, which refuses null images and converts and scales the rest to
 * the size set at that moment. An index is a position in the vector: it holds while pictures are
 * added and is void after Clear.
 */
#include "ui/image_list.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <vector>

#include "ui/canvas.h"
#include "ui/qt_support.h"

struct TImageList::Data {
  std::vector<QImage> images;
};

TImageList::TImageList(TComponent* owner) : TComponent(owner), data_(std::make_unique<Data>()) {}

// Defined here, where Data is complete, because the unique_ptr needs the full type to delete it.
TImageList::~TImageList() = default;

void TImageList::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

int TImageList::Count() const {
  return static_cast<int>(data_->images.size());
}

int TImageList::AddImage(const void* qimage) {
  // The cast is unchecked: callers must pass the address of a QImage.
  const QImage& image = *static_cast<const QImage*>(qimage);
  if (image.isNull()) return -1;
  // One direct-colour format for all lets Draw write colours with setPixel, which takes a palette
  // index on indexed images.
  QImage picture = image.convertToFormat(QImage::Format_ARGB32);
  // Proportions are not kept: a 32 x 16 picture in a 16 x 16 list is squeezed to half its width.
  if (picture.width() != width_ || picture.height() != height_)
    picture = picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  data_->images.push_back(picture);
  return Count() - 1;
}

int TImageList::AddXpm(const char* const* xpm) {
  if (xpm == nullptr) return -1;
  QImage image(xpm);
  return AddImage(&image);
}

int TImageList::AddData(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size == 0) return -1;
  QImage image;
  image.loadFromData(data, static_cast<int>(size));
  return AddImage(&image);
}

int TImageList::AddPixels(const std::uint32_t* argb, int width, int height) {
  if (argb == nullptr || width <= 0 || height <= 0) return -1;
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    // Rows follow each other without padding: pixel (2, 1) of a 16-wide picture is argb[18]. The
    // cast makes the product size_t, beyond the range of int.
    for (int x = 0; x < width; ++x) image.setPixel(x, y, argb[static_cast<size_t>(y) * width + x]);
  }
  return AddImage(&image);
}

int TImageList::AddFile(const AnsiString& path) {
  QImage image(ToQ(path));
  return AddImage(&image);
}

void TImageList::Clear() {
  data_->images.clear();
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
  if (canvas == nullptr || !canvas->Painting() || index < 0 || index >= Count()) return;
  const QImage& image = data_->images[static_cast<size_t>(index)];
  if (enabled) {
    canvas->Painter()->drawImage(x, y, image);
    return;
  }
  // Greyed: the picture's lightness at half its opacity.
  QImage grey = image;
  // The first setPixel detaches grey from the stored image, so the list's own picture keeps its
  // colours.
  for (int j = 0; j < grey.height(); ++j) {
    for (int i = 0; i < grey.width(); ++i) {
      QRgb p = grey.pixel(i, j);
      int g = qGray(p);
      // Opaque pure red has a qGray of 87 and an alpha of 255, so it becomes grey 87 at alpha 127.
      grey.setPixel(i, j, qRgba(g, g, g, qAlpha(p) / 2));
    }
  }
  canvas->Painter()->drawImage(x, y, grey);
}

QPixmap TImageList::Pixmap(int index) const {
  if (index < 0 || index >= Count()) return QPixmap();
  return QPixmap::fromImage(data_->images[static_cast<size_t>(index)]);
}

std::uint32_t TImageList::PixelAt(int index, int x, int y) const {
  if (index < 0 || index >= Count()) return 0;
  const QImage& image = data_->images[static_cast<size_t>(index)];
  // A fully transparent black pixel also reads as 0, so 0 alone does not tell that the position
  // was outside.
  if (!image.valid(x, y)) return 0;
  return image.pixel(x, y);
}
