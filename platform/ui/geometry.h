#pragma once
// Rectangles, points, and the alignment of a control inside its parent.

struct TPoint {
  int X = 0;
  int Y = 0;
};

/// A rectangle by its edges; Right and Bottom lie just outside it.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

/// Where a control sits in its parent: at its own place (alNone) or along an edge.
/// The parent lays out alTop and alBottom first, then alLeft and alRight, then alClient
/// fills the rest; controls of one alignment are stacked from the edge inwards in the
/// order they were created.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
