#include "app/mode_start_actions.h"

#include <QAction>
#include <QMenu>
#include <QToolTip>

#include <cstddef>
#include <string>

#include "app/field_filling.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/plot_menu_items.h"
#include "run/mode_start.h"
#include "session/press_words.h"

namespace morvena {
namespace {

// Fills the fields; where whole centimetres cannot hold the shape, says over
// the drawing surface how much of the other mode the start keeps.
void FillStartInMode(TForm1& form, std::size_t mode) {
  const std::optional<TModeStartFields> start = StartInMode(form.FieldTexts(), mode);
  if (!start) return;
  FillFields(form, start->texts);
  if (!start->note.empty()) {
    const QPoint centre = form.Image1->rect().center();
    QToolTip::showText(form.Image1->mapToGlobal(centre), QString::fromStdString(start->note), form.Image1);
  }
}

}  // namespace

void InstallModeStartActions(TForm1& form) {
  QMenu* menu = form.PlotMenu();
  BeginMenuGroup(*menu);
  QAction* first = menu->addAction(QObject::tr("Start in mode &1"));
  first->setObjectName(QStringLiteral("StartInMode1Action"));
  QAction* second = menu->addAction(QObject::tr("Start in mode &2"));
  second->setObjectName(QStringLiteral("StartInMode2Action"));
  QObject::connect(first, &QAction::triggered, &form, [&form] { FillStartInMode(form, 0); });
  QObject::connect(second, &QAction::triggered, &form, [&form] { FillStartInMode(form, 1); });
  QObject::connect(menu, &QMenu::aboutToShow, first, [&form, first, second] {
    const TFieldTexts typed = form.FieldTexts();
    const bool modes = HasModesToStartIn(typed);
    const std::string why = modes ? "" : NoModesToStartInReason(typed);
    for (QAction* action : {first, second}) {
      action->setEnabled(modes);
      SayWhyGreyed(*action, why);
    }
  });
}

}  // namespace morvena
