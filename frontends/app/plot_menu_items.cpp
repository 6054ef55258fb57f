#include "app/plot_menu_items.h"

#include <QAction>
#include <QMenu>

namespace morvena {

void BeginMenuGroup(QMenu& menu) {
  if (!menu.actions().isEmpty()) menu.addSeparator();
  // A greyed item's reason shows where the pointer rests on it.
  menu.setToolTipsVisible(true);
}

void SayWhyGreyed(QAction& action, const std::string& reason) {
  const QString why = QString::fromStdString(reason);
  action.setToolTip(why.isEmpty() ? QString() : why);
  action.setStatusTip(why);
  action.setWhatsThis(why);
}

}  // namespace morvena
