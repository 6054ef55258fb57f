#include "app/mode_start_actions.h"

#include <QAction>
#include <QMenu>

#include <cstddef>
#include <string>

#include "app/field_filling.h"
#include "app/form1.h"
#include "app/plot_menu_items.h"
#include "run/mode_start.h"
#include "session/press_words.h"

namespace morvena {
namespace {

void StartInMode(TForm1& form, std::size_t mode) {
  if (const std::optional<TFieldTexts> texts = StartInModeTexts(form.FieldTexts(), mode)) FillFields(form, *texts);
}

}  // namespace

void InstallModeStartActions(TForm1& form) {
  QMenu* menu = form.PlotMenu();
  BeginMenuGroup(*menu);
  QAction* first = menu->addAction(QObject::tr("Start in mode &1"));
  first->setObjectName(QStringLiteral("StartInMode1Action"));
  QAction* second = menu->addAction(QObject::tr("Start in mode &2"));
  second->setObjectName(QStringLiteral("StartInMode2Action"));
  QObject::connect(first, &QAction::triggered, &form, [&form] { StartInMode(form, 0); });
  QObject::connect(second, &QAction::triggered, &form, [&form] { StartInMode(form, 1); });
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
