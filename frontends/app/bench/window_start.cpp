// Starts the window as the program does, and quits as soon as the drawing
// surface has been painted for the first time, printing the peak resident
// memory: timing whole processes of it gives the start to the first frame.
// With --empty it shows an empty window of the same size instead, from the
// same program: the floor that Qt and the display set under that figure
// (libraries, platform plugin, connection, mapping the window), for scale.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <string_view>

#include "app/form1.h"
#include "app/image_view.h"

namespace {

class TFirstPaintWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Let the paint finish, then report and quit.
      QTimer::singleShot(0, [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak_rss_mb=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  const bool empty = argc > 1 && std::string_view(argv[1]) == "--empty";
  QApplication application(argc, argv);
  TFirstPaintWatch watch;
  if (empty) {
    QWidget window;
    window.resize(640, 480);
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
  }
  morvena::TForm1 Form1;
  Form1.Image1->installEventFilter(&watch);
  Form1.show();
  return QApplication::exec();
}
