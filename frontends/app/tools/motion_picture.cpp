// Draws the motion window's picture in docs/window.md with the program itself:
// the window's default run with the fields' start displacement x1 changed as
// given, paused at a given time, grabbed offscreen and written as a PNG file.
//
//   morvena_motion_picture OUT.png [X1_CM] [T_SECONDS]

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <cstdio>
#include <memory>

#include "app/form1.h"
#include "app/motion_window.h"

namespace {

constexpr QSize kPictureSize{520, 380};

class THeldClock final : public morvena::TPlaybackClock {
 public:
  explicit THeldClock(const double& now) : now_(now) {}
  double NowSeconds() const override { return now_; }

 private:
  const double& now_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [X1_CM] [T_SECONDS]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const QApplication application(argc, argv);
  const QString x1 = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("5");
  const double t = argc > 3 ? QString::fromLocal8Bit(argv[3]).toDouble() : 0.0;

  double now = 0.0;
  morvena::TForm1 form;
  morvena::TMotionWindow* motion = &morvena::InstallMotionWindow(form, std::make_unique<THeldClock>(now)).Window();
  form.Edit5->setText(x1);
  // The completed run plays from its start at the clock's 0; paused at t.
  form.Button1->click();
  motion->resize(kPictureSize);
  motion->show();
  now = t;
  motion->PlayButton()->click();

  if (!motion->grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
