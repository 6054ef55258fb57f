#pragma once
// How the window reports a run that failed: a modal box with the fault's
// message, the program's name as its caption, the error icon and one OK
// button.

#include <QString>

#include <memory>
#include <string>
#include <string_view>

class QMessageBox;
class QWidget;

namespace morvena {

// The message as the box shows it: a full stop is appended unless the message
// is empty or already ends in a character whose code is at most that of the
// full stop (46), such as '.', ')' or '!'.
std::string ErrorBoxText(std::string_view message);

// The name the program goes by in its boxes, made from the path of its program
// file: the file name without its folder, cut at its first full stop, with the
// first character kept as it is and every later one in lower case.
QString ApplicationTitle(const QString& programPath);

// The box for a failed run, built but not shown: its text is
// ErrorBoxText(message), its caption the title of the running program file,
// and it is application-modal and owned by `owner` (which may be null).
std::unique_ptr<QMessageBox> MakeErrorBox(std::string_view message, QWidget* owner);

}  // namespace morvena
