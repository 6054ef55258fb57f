#include "app/window_program.h"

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

namespace morvena {

int RunWindowProgram(int argc, char* argv[], const std::function<void(TForm1&)>& beforeShow) {
  if (const auto request = RequestOf(argc, argv); request != TProgramRequest::kOpenWindow) {
    const std::string answer = AnswerTo(request);
    const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
    if (std::fflush(stdout) != 0 || !written) {
      std::fputs("morvena: cannot write to standard output\n", stderr);
      return 2;
    }
    return 0;
  }
  // A bad field value is a usage error, said before any window opens.
  const auto fields = StartFieldTexts(argc, argv);
  if (const auto* problem = std::get_if<std::string>(&fields)) {
    std::fputs(("morvena: " + *problem + " (see morvena --help)\n").c_str(), stderr);
    return 2;
  }
  TMissingDisplayReport missingDisplay(argc > 0 ? argv[0] : "morvena");
  const QApplication application(argc, argv);
  missingDisplay.Release();
  // Qt has taken its own options out: what is left and not ours is a
  // mistake, said before any window opens.
  if (const auto problem = ArgumentsProblem(argc, argv)) {
    std::fputs(("morvena: " + *problem + " (see morvena --help)\n").c_str(), stderr);
    return 2;
  }

  // Task bars group the window with its desktop entry by this name and show
  // the entry's icon.
  const QString appId = QStringLiteral(MORVENA_APP_ID);
  QApplication::setDesktopFileName(appId);
  QApplication::setWindowIcon(ApplicationIcon(appId));

  TForm1 Form1;
  InstallExportActions(Form1);
  InstallAnalysisActions(Form1);
  InstallMotionWindow(Form1);
  InstallModeStartActions(Form1);
  InstallHelpWindow(Form1);
  FillFields(Form1, std::get<TFieldTexts>(fields));
  if (beforeShow) beforeShow(Form1);
  Form1.show();
  return QApplication::exec();
}

}  // namespace morvena
