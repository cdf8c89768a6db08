#pragma once
// The layer's own bridge between its types and Qt's (not for window code).
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include "rtl/ansi_string.h"
#include "ui/color.h"
#include "ui/font.h"
#include "ui/geometry.h"

/// 8-bit text to Qt: read as UTF-8 when it is valid UTF-8, else as Latin-1.
QString ToQ(const AnsiString& text);
/// Qt text to 8-bit text (UTF-8).
AnsiString FromQ(const QString& text);
/// A colour, system colours taken from the application's palette.
QColor ToQColor(TColor color);
/// The font at its pixel height; the Windows sans names map to Liberation Sans (the system's
/// sans font when that is missing).
QFont ToQFont(const TFont& font);
/// Sets the text roles of a palette to a colour.
void SetTextColor(QPalette& palette, const QColor& color);
