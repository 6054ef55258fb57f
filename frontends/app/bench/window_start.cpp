// The window program's start to its first frame: the program itself
// (RunWindowProgram, as main runs it), which quits once its drawing surface
// has been painted for the first time and prints its peak resident memory;
// timing whole processes of it gives the start to the first frame.
//
//   morvena_window_start               the program
//   morvena_window_start --describe    prints the main window's thirty
//                                      controls, one a line
//   morvena_window_start --bare FILE   a bare Qt window with the controls
//                                      FILE describes, and nothing else:
//                                      the floor Qt and the display set
//                                      under the program's figure

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPixmap>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <iostream>
#include <string>
#include <string_view>

#include "app/form1.h"
#include "app/image_view.h"
#include "app/window_program.h"
#include "canvas/glyph_font.h"
#include "model/decimal_text.h"

namespace {

// Quits once the watched widget has been painted, printing the peak
// resident memory.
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
        std::cout << "peak_rss_mb=" << morvena::FixedDecimal(static_cast<double>(usage.ru_maxrss) / 1024.0, 1)
                  << std::endl;
        QApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

// One line a control: class, left, top, width, height, font pixels, text.
int Describe(int argc, char* argv[]) {
  QApplication application(argc, argv);
  morvena::TForm1 form;
  const QWidget* client = form.findChild<QWidget*>(QStringLiteral("ClientArea"));
  QTextStream out(stdout);
  for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect r = control->geometry();
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) text = field->text();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) text = button->text();
    out << control->metaObject()->className() << '\t' << r.x() << '\t' << r.y() << '\t' << r.width() << '\t'
        << r.height() << '\t' << control->font().pixelSize() << '\t' << text << '\n';
  }
  return 0;
}

// The same controls as plain Qt widgets in a plain window of the program's
// size: labels, fields and a button with their texts, places and fonts, and
// a white picture for the drawing surface.
int Bare(int argc, char* argv[], const char* description) {
  QApplication application(argc, argv);
  QFile file(QString::fromLocal8Bit(description));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::cerr << "morvena_window_start: cannot read " << description << "\n";
    return 2;
  }
  QWidget window;
  window.setWindowTitle(QStringLiteral("Form1"));
  window.resize(640, 480);
  QWidget* surface = nullptr;
  QTextStream in(&file);
  for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
    const QStringList part = line.split(u'\t');
    if (part.size() < 7) continue;
    const QRect place(part[1].toInt(), part[2].toInt(), part[3].toInt(), part[4].toInt());
    QWidget* control = nullptr;
    if (part[0] == QStringLiteral("QLineEdit")) {
      control = new QLineEdit(part[6], &window);
    } else if (part[0] == QStringLiteral("QPushButton")) {
      control = new QPushButton(part[6], &window);
    } else if (part[0] == QStringLiteral("QLabel")) {
      control = new QLabel(part[6], &window);
    } else {
      auto* picture = new QLabel(&window);
      QPixmap white(place.size());
      white.fill(Qt::white);
      picture->setPixmap(white);
      control = surface = picture;
    }
    QFont font(QString::fromLatin1(morvena::kFontFamily));
    if (part[5].toInt() > 0) font.setPixelSize(part[5].toInt());
    control->setFont(font);
    control->setGeometry(place);
  }
  if (surface == nullptr) {
    std::cerr << "morvena_window_start: " << description << " describes no drawing surface\n";
    return 2;
  }
  TFirstPaintWatch watch;
  surface->installEventFilter(&watch);
  window.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "--describe") return Describe(argc, argv);
  if (mode == "--bare" && argc > 2) return Bare(argc, argv, argv[2]);
  TFirstPaintWatch watch;
  return morvena::RunWindowProgram(argc, argv, [&watch](morvena::TForm1& form) { form.Image1->installEventFilter(&watch); });
}
