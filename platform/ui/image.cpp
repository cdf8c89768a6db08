/*
 * Keeps one decoded QImage in a widget and paints it as the TImage's flags ask. The loaders all
 * end in Take, which replaces the picture only after a successful decode. The widget reads the
 * flags from its owner at each paint, so the setters just store a flag and ask for a repaint.
 */
#include "ui/image.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "ui/qt_support.h"

class TImageWidget : public QWidget {
 public:
  TImageWidget(QWidget* parent, TImage* owner) : QWidget(parent), owner_(owner) {}
  QImage picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture.isNull()) return;
    QPainter p(this);
    QSize size = picture.size();
    if (owner_->stretch_) {
      // A 200 x 100 picture in a 105 x 105 control becomes 105 x 52 when proportional and 105 x
      // 105 when not.
      size = owner_->proportional_ ? picture.size().scaled(this->size(), Qt::KeepAspectRatio) : this->size();
    }
    int x = 0;
    int y = 0;
    if (owner_->center_) {
      // Negative for a picture larger than the control, which then loses about as much on either
      // side: 205 pixels in 105 start at -50.
      x = (width() - size.width()) / 2;
      y = (height() - size.height()) / 2;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(x, y), size), picture);
  }

 private:
  TImage* owner_;
};

TImage::TImage(TControl* parent) : TControl(parent) {
  // The casts of Handle() to TImageWidget below rely on this being the attached widget.
  Attach(new TImageWidget(ParentWidget(parent), this));
  SetBounds(0, 0, 105, 105);
}

static bool Take(QWidget* w, const QImage& image) {
  // Leaves the former picture on show when decoding failed.
  if (image.isNull()) return false;
  static_cast<TImageWidget*>(w)->picture = image;
  w->update();
  return true;
}

bool TImage::LoadFromFile(const AnsiString& path) {
  return Take(Handle(), QImage(ToQ(path)));
}

bool TImage::LoadFromData(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size == 0) return false;
  QImage image;
  image.loadFromData(data, static_cast<int>(size));
  return Take(Handle(), image);
}

bool TImage::LoadFromXpm(const char* const* xpm) {
  if (xpm == nullptr) return false;
  return Take(Handle(), QImage(xpm));
}

bool TImage::HasPicture() const {
  return !static_cast<TImageWidget*>(Handle())->picture.isNull();
}
int TImage::PictureWidth() const {
  return static_cast<TImageWidget*>(Handle())->picture.width();
}
int TImage::PictureHeight() const {
  return static_cast<TImageWidget*>(Handle())->picture.height();
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  Invalidate();
}

void TImage::SetCenter(bool center) {
  center_ = center;
  Invalidate();
}

void TImage::SetProportional(bool proportional) {
  proportional_ = proportional;
  Invalidate();
}

void TImage::MouseClicked() {
  Fire(OnClick, this);
}
