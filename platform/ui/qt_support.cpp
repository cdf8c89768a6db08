/*
 * Converts text, colours and fonts between the layer's own types and Qt's. The functions keep no
 * state apart from the sans family name, which is looked up once. ToQColor reads the application's
 * palette at each call for system colours, so a colour kept by a caller does not follow a later
 * palette change.
 */
#include "ui/qt_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringDecoder>

QString ToQ(const AnsiString& text) {
  // Stateless makes a sequence cut off at the end count as an error instead of being held for more
  // input. A lone byte 0xE9 therefore fails here and is read as Latin-1 below.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString out = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!utf8.hasError()) return out;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

AnsiString FromQ(const QString& text) {
  QByteArray bytes = text.toUtf8();
  return AnsiString(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QColor ToQColor(TColor color) {
  if ((color & clSystemColor) != 0) {
    QPalette p = QApplication::palette();
    switch (color) {
      case clWindow:
        return p.color(QPalette::Base);
      case clWindowText:
      case clBtnText:
        return p.color(QPalette::WindowText);
      case clHighlight:
        return p.color(QPalette::Highlight);
      case clHighlightText:
        return p.color(QPalette::HighlightedText);
      case clBtnShadow:
        return p.color(QPalette::Dark);
      case clGrayText:
        return p.color(QPalette::Disabled, QPalette::WindowText);
      case clBtnHighlight:
        return p.color(QPalette::Light);
      case clInfoBk:
        return p.color(QPalette::ToolTipBase);
      case clBtnFace:
      default:
        return p.color(QPalette::Window);
    }
  }
  if (color == clNone) return QColor(Qt::transparent);
  // Red is in the lowest byte and blue in the third: 0xFF8040 gives red 0x40, green 0x80 and blue
  // 0xFF.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

namespace {
// The Windows sans families the layouts name; they show in Liberation Sans, whose widths
// match Arial's (and come close to MS Sans Serif's), so texts get the room they were
// sized for.
bool IsSansAlias(const AnsiString& name) {
  for (const char* alias : {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2",
                            "Arial", "Tahoma", "Helvetica"}) {
    if (name == alias) return true;
  }
  // A font without a name is treated as one of the sans families.
  return name.empty();
}

const QString& SansFamily() {
  // Runs at the first call only; the font database needs the application object to exist by then.
  static const QString family = [] {
    const QString liberation = QStringLiteral("Liberation Sans");
    if (QFontDatabase::families().contains(liberation)) return liberation;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}
}  // namespace

QFont ToQFont(const TFont& font) {
  QFont f;
  if (IsSansAlias(font.Name())) {
    f.setFamily(SansFamily());
    f.setStyleHint(QFont::SansSerif);
  } else {
    f.setFamily(ToQ(font.Name()));
  }
  // Qt accepts only pixel sizes above zero, so other heights become 1.
  f.setPixelSize(font.Height() > 0 ? font.Height() : 1);
  f.setBold(font.Bold());
  f.setItalic((font.Style() & fsItalic) != 0);
  f.setUnderline((font.Style() & fsUnderline) != 0);
  f.setStrikeOut((font.Style() & fsStrikeOut) != 0);
  return f;
}

void SetTextColor(QPalette& palette, const QColor& color) {
  // The Disabled group is left out, so disabled controls keep their own text colours.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(g, QPalette::WindowText, color);
    palette.setColor(g, QPalette::Text, color);
    palette.setColor(g, QPalette::ButtonText, color);
  }
}
