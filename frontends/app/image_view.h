#pragma once
// The drawing surface as the window shows it: the pixels of an image canvas,
// at the widget's top-left corner, at their own size, neither stretched nor
// centred. It takes no input.

#include <QImage>
#include <QWidget>

namespace morvena {

class TImageCanvas;

class TImageView : public QWidget {
  Q_OBJECT

 public:
  explicit TImageView(QWidget* parent);

  // Shows the canvas's pixel buffer itself, not a copy, so every repaint shows
  // what has been drawn on it so far. The canvas must outlive this view.
  void ShowCanvas(const TImageCanvas& canvas);

  // The picture laid over the canvas's pixels; null until ShowCanvas.
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace morvena
