#pragma once
// The icon the window shows in task bars and window lists.

#include <QIcon>
#include <QString>

namespace morvena {

// The program's icon at every size rendered into the program (16 to 256
// pixels); from the icon theme under `appId` when the program was built
// without renders. May be a null icon when neither has it.
QIcon ApplicationIcon(const QString& appId);

}  // namespace morvena
