// The window program. It takes no command line of its own; Qt's options, such
// as -platform, are left to Qt.

#include <QApplication>

#include "app/analysis_actions.h"
#include "app/application_icon.h"
#include "app/export_actions.h"
#include "app/form1.h"
#include "app/missing_display_report.h"
#include "app/motion_window.h"

int main(int argc, char* argv[]) {
  morvena::TMissingDisplayReport missingDisplay(argc > 0 ? argv[0] : "morvena");
  const QApplication application(argc, argv);
  missingDisplay.Release();

  // Task bars group the window with its desktop entry by this name and show
  // the entry's icon.
  const QString appId = QStringLiteral(MORVENA_APP_ID);
  QApplication::setDesktopFileName(appId);
  QApplication::setWindowIcon(morvena::ApplicationIcon(appId));

  morvena::TForm1 Form1;
  morvena::InstallExportActions(Form1);
  morvena::InstallAnalysisActions(Form1);
  morvena::InstallMotionWindow(Form1);
  Form1.show();
  return QApplication::exec();
}
