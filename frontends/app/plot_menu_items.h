#pragma once
// What every feature does with the drawing surface's menu: its items come in
// a group of their own, set apart from the groups before by a separator, and
// an item that is greyed says why, in its tooltip (shown when the pointer
// rests on it), its status tip and its What's This? text.

#include <string>

class QAction;
class QMenu;

namespace morvena {

// Begins a feature's group of items: a separator where the menu holds
// items already.
void BeginMenuGroup(QMenu& menu);

// Gives `action` the reason it is greyed, or none (an empty reason) where it
// is not.
void SayWhyGreyed(QAction& action, const std::string& reason);

}  // namespace morvena
