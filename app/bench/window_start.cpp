// Starts the window as the program does, and quits as soon as the drawing
// surface has been painted for the first time, printing the peak resident
// memory: timing whole processes of it gives the start to the first frame.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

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
  QApplication application(argc, argv);
  morvena::TForm1 Form1;
  TFirstPaintWatch watch;
  Form1.Image1->installEventFilter(&watch);
  Form1.show();
  return QApplication::exec();
}
