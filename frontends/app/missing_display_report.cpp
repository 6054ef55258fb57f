#include "app/missing_display_report.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace morvena {

namespace {

struct THeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

// Qt's message handler is a plain function, so what it works with lives here.
// Qt's own threads may report while the application object is being built.
struct THoldingState {
  std::mutex lock;
  QtMessageHandler passOn = nullptr;
  std::string programPath;
  std::vector<THeldMessage> held;
};

THoldingState& Holding() {
  static THoldingState state;
  return state;
}

bool IsPlatformFailure(const QString& text) {
  return text.contains(QLatin1String("platform plugin"));
}

// Names the display that could not be opened (or says that none is set) and
// how to run the program on a virtual one.
std::string MissingDisplayLine(const std::string& display, const std::string& programPath) {
  const std::string problem =
      display.empty() ? "no display to open the window on (DISPLAY is not set)" : "cannot open display " + display;
  return "morvena: " + problem + "; to run it on a virtual display: xvfb-run -a " + programPath;
}

void HoldOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  THoldingState& state = Holding();
  const std::lock_guard guard(state.lock);
  if (type == QtFatalMsg && IsPlatformFailure(text)) {
    const std::string line = MissingDisplayLine(qEnvironmentVariable("DISPLAY").toStdString(), state.programPath);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  if (type == QtFatalMsg) {
    state.passOn(type, context, text);
    return;
  }
  state.held.push_back({type, QByteArray(context.category), text});
}

}  // namespace

TMissingDisplayReport::TMissingDisplayReport(std::string programPath) {
  THoldingState& state = Holding();
  state.programPath = std::move(programPath);
  state.passOn = qInstallMessageHandler(HoldOrReport);
}

TMissingDisplayReport::~TMissingDisplayReport() {
  Release();
}

void TMissingDisplayReport::Release() {
  if (!holding_) {
    return;
  }
  holding_ = false;
  THoldingState& state = Holding();
  const std::lock_guard guard(state.lock);
  qInstallMessageHandler(state.passOn);
  for (const THeldMessage& message : state.held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
  state.held.clear();
}

}  // namespace morvena
