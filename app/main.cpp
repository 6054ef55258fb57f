// The window program. It takes no command line of its own; Qt's options, such
// as -platform, are left to Qt.

#include <QApplication>

#include "app/form1.h"
#include "app/missing_display_report.h"
#include "app/motion_window.h"

int main(int argc, char* argv[]) {
  morvena::TMissingDisplayReport missingDisplay(argc > 0 ? argv[0] : "morvena");
  const QApplication application(argc, argv);
  missingDisplay.Release();

  morvena::TForm1 Form1;
  morvena::InstallMotionWindow(Form1);
  Form1.show();
  return QApplication::exec();
}
