#pragma once
// The widget of group boxes and radio groups: an etched frame whose top line runs at half
// the caption's height, with the caption on the line 8 pixels in from the left. Children
// are placed from the widget's corner; the layouts keep them below the caption.
#include <QString>
#include <QWidget>

class GroupFrameWidget : public QWidget {
 public:
  explicit GroupFrameWidget(QWidget* parent);

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  /// Where the caption stands, with a pixel of room on either side (empty without a caption).
  QRect CaptionRect() const;
  /// The outer edge of the frame's lines: its top line runs along the top of this rectangle.
  QRect FrameRect() const;
  /// The frame's top line stands at half this height.
  int CaptionHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};
