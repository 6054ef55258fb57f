// The window program. It answers --help and --version itself, without a
// display, and fills its fields from morvena-cli's nine run options; every
// other argument, such as -platform, is left to Qt, and one Qt does not take
// either is refused.

#include <QApplication>

#include <cstdio>
#include <string>
#include <variant>

#include "app/analysis_actions.h"
#include "app/application_icon.h"
#include "app/export_actions.h"
#include "app/field_filling.h"
#include "app/form1.h"
#include "app/help_window.h"
#include "app/missing_display_report.h"
#include "app/mode_start_actions.h"
#include "app/motion_window.h"
#include "app/program_options.h"

int main(int argc, char* argv[]) {
  if (const auto request = morvena::RequestOf(argc, argv); request != morvena::TProgramRequest::kOpenWindow) {
    const std::string answer = morvena::AnswerTo(request);
    const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
    if (std::fflush(stdout) != 0 || !written) {
      std::fputs("morvena: cannot write to standard output\n", stderr);
      return 2;
    }
    return 0;
  }
  // A bad field value is a usage error, said before any window opens.
  const auto fields = morvena::StartFieldTexts(argc, argv);
  if (const auto* problem = std::get_if<std::string>(&fields)) {
    std::fprintf(stderr, "morvena: %s (see morvena --help)\n", problem->c_str());
    return 2;
  }
  morvena::TMissingDisplayReport missingDisplay(argc > 0 ? argv[0] : "morvena");
  const QApplication application(argc, argv);
  missingDisplay.Release();
  // Qt has taken its own options out: what is left and not ours is a
  // mistake, said before any window opens.
  if (const auto problem = morvena::ArgumentsProblem(argc, argv)) {
    std::fprintf(stderr, "morvena: %s (see morvena --help)\n", problem->c_str());
    return 2;
  }

  // Task bars group the window with its desktop entry by this name and show
  // the entry's icon.
  const QString appId = QStringLiteral(MORVENA_APP_ID);
  QApplication::setDesktopFileName(appId);
  QApplication::setWindowIcon(morvena::ApplicationIcon(appId));

  morvena::TForm1 Form1;
  morvena::InstallExportActions(Form1);
  morvena::InstallAnalysisActions(Form1);
  morvena::InstallMotionWindow(Form1);
  morvena::InstallModeStartActions(Form1);
  morvena::InstallHelpWindow(Form1);
  morvena::FillFields(Form1, std::get<morvena::TFieldTexts>(fields));
  Form1.show();
  return QApplication::exec();
}
