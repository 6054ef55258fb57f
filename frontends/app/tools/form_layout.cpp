// Prints where the window's controls are, as the browser page's tests read
// it: one JSON object, each control's object name mapped to its rectangle in
// the client area [left, top, width, height], and the tab order of the
// fields and the button. Runs offscreen; needs no display.
//
//   morvena_form_layout > layout.json

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <string>

#include "app/form1.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  morvena::TForm1 form;
  form.show();
  const QWidget* client = form.findChild<QWidget*>(QStringLiteral("ClientArea"));
  if (client == nullptr) {
    std::fprintf(stderr, "morvena_form_layout: the window has no client area\n");
    return 1;
  }
  std::string json = "{\"controls\": {";
  const char* separator = "";
  for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect r = control->geometry();
    json += separator;
    json += "\"" + control->objectName().toStdString() + "\": [" + std::to_string(r.x()) + ", " +
            std::to_string(r.y()) + ", " + std::to_string(r.width()) + ", " + std::to_string(r.height()) + "]";
    separator = ", ";
  }
  json += "}, \"tab_order\": [";
  separator = "";
  // The chain Qt follows with Tab, from the first field round to it again.
  const QWidget* first = form.findChild<QWidget*>(QStringLiteral("Edit1"));
  const QWidget* at = first;
  do {
    json += separator;
    json += "\"" + at->objectName().toStdString() + "\"";
    separator = ", ";
    do {
      at = at->nextInFocusChain();
    } while (at != first && (at->focusPolicy() & Qt::TabFocus) == 0);
  } while (at != first);
  json += "]}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
