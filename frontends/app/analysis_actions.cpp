#include "app/analysis_actions.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "app/analysis_window.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/plot_menu_items.h"
#include "app/window_placement.h"

namespace morvena {
namespace {

// What lives between the menu's uses: the window while it is open.
class TAnalysisActions : public QObject {
 public:
  explicit TAnalysisActions(TForm1& form) : QObject(&form), form_(form) {
    QMenu* menu = form.PlotMenu();
    BeginMenuGroup(*menu);
    QAction* open = menu->addAction(QObject::tr("&Analysis…"));
    open->setObjectName(QStringLiteral("AnalysisAction"));
    connect(open, &QAction::triggered, this, &TAnalysisActions::OpenWindow);

    QAction* exact = menu->addAction(QObject::tr("&Show exact solution"));
    exact->setObjectName(QStringLiteral("ShowExactSolutionAction"));
    exact->setCheckable(true);
    exact->setChecked(form.DrawOptions().exactSolution);
    connect(exact, &QAction::toggled, this, &TAnalysisActions::ShowExactSolution);
  }

 private:
  void OpenWindow() {
    if (window_ == nullptr) {
      // A window of its own, owned by the form so it closes with it.
      window_ = new TAnalysisWindow(form_, &form_);
      window_->setAttribute(Qt::WA_DeleteOnClose);
      // Beside the main window, where it leaves the plot in view.
      PlaceBesideForm(*window_, form_, *form_.Image1);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
  }

  void ShowExactSolution(bool on) {
    form_.ShowExactSolution(on);
    // The modes' exact swings follow the same switch.
    if (window_ != nullptr) window_->RedrawPlots();
  }

  TForm1& form_;
  QPointer<TAnalysisWindow> window_;
};

}  // namespace

void InstallAnalysisActions(TForm1& form) { new TAnalysisActions(form); }

}  // namespace morvena
