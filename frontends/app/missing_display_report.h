#pragma once
// Starting the window program where no display can be opened makes Qt print
// several lines of platform-plugin advice and abort. What the user needs is
// one line: that there is no display, and how to run the program without one.
//
// While a TMissingDisplayReport holds back Qt's messages, a failure to open the
// display prints that one line to stderr and ends the program with exit code
// 1. Construct it before the application object and Release() it once the
// application object exists; the messages held back until then are passed on.

#include <string>

namespace morvena {

class TMissingDisplayReport {
 public:
  // `programPath` is the program as the user invoked it (argv[0]), for the
  // command line the report suggests.
  explicit TMissingDisplayReport(std::string programPath);
  ~TMissingDisplayReport();

  TMissingDisplayReport(const TMissingDisplayReport&) = delete;
  TMissingDisplayReport& operator=(const TMissingDisplayReport&) = delete;

  void Release();

 private:
  bool holding_ = true;
};

}  // namespace morvena
