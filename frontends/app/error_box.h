#pragma once
// How the window reports a run that failed: a modal box with the fault's
// message, the program's name as its caption, the error icon and one OK
// button.

#include <QString>

#include <memory>
#include <string_view>

class QMessageBox;
class QWidget;

namespace morvena {

// The name the program goes by in its boxes, made from the path of its program
// file: the file name without its folder, cut at its first full stop, with the
// first character kept as it is and every later one in lower case.
QString ApplicationTitle(const QString& programPath);

// The box for a failed run, built but not shown: its text is the message with
// a full stop appended unless it already ends in one or in a character of
// lower code such as ')' or '!' (ReportedMessage), its caption the title of
// the running program file; it is application-modal and owned by `owner`
// (which may be null).
std::unique_ptr<QMessageBox> MakeErrorBox(std::string_view message, QWidget* owner);

}  // namespace morvena
