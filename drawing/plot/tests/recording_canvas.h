#pragma once
// A canvas that draws nothing and writes down every operation with the pen it
// was made with, for tests where the order of drawing is the point.

#include <cstdio>
#include <string>
#include <vector>

#include "canvas/canvas.h"

namespace morvena::testing {

class TRecordingCanvas final : public TCanvas {
 public:
  std::vector<std::string> operations;

  const TPen& Pen() const override { return pen_; }
  void SetPenColor(TColor color) override { pen_.color = color; }
  void SetPenStyle(TPenStyle style) override { pen_.style = style; }
  void SetPenWidth(int width) override { pen_.width = width; }
  TPoint PenPos() const override { return pos_; }

  void MoveTo(TPoint to) override {
    operations.push_back("MoveTo " + Text(to));
    pos_ = to;
  }
  void LineTo(TPoint to) override {
    operations.push_back("LineTo " + Text(to) + " " + PenText());
    pos_ = to;
  }
  void Rectangle(TPoint topLeft, TPoint bottomRight) override {
    operations.push_back("Rectangle " + Text(topLeft) + " " + Text(bottomRight) + " " + PenText());
  }
  void TextOut(TPoint topLeft, std::string_view text) override {
    operations.push_back("TextOut " + Text(topLeft) + " \"" + std::string(text) + "\"");
  }

  static std::string Text(TPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

 private:
  std::string PenText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%06X/%s/%d", pen_.color, pen_.style == TPenStyle::psDot ? "dot" : "solid",
                  pen_.width);
    return text;
  }

  TPen pen_;
  TPoint pos_;
};

}  // namespace morvena::testing
