#include "app/mode_start_actions.h"

#include <QAction>
#include <QMenu>

#include <cstddef>

#include "app/field_filling.h"
#include "app/form1.h"
#include "run/mode_start.h"

namespace morvena {
namespace {

void StartInMode(TForm1& form, std::size_t mode) {
  if (const std::optional<TFieldTexts> texts = StartInModeTexts(form.FieldTexts(), mode)) FillFields(form, *texts);
}

}  // namespace

void InstallModeStartActions(TForm1& form) {
  QMenu* menu = form.PlotMenu();
  QAction* first = menu->addAction(QObject::tr("Start in mode 1"));
  first->setObjectName(QStringLiteral("StartInMode1Action"));
  QAction* second = menu->addAction(QObject::tr("Start in mode 2"));
  second->setObjectName(QStringLiteral("StartInMode2Action"));
  QObject::connect(first, &QAction::triggered, &form, [&form] { StartInMode(form, 0); });
  QObject::connect(second, &QAction::triggered, &form, [&form] { StartInMode(form, 1); });
  QObject::connect(menu, &QMenu::aboutToShow, first, [&form, first, second] {
    const bool modes = HasModesToStartIn(form.FieldTexts());
    first->setEnabled(modes);
    second->setEnabled(modes);
  });
}

}  // namespace morvena
