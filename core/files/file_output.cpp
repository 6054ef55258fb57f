#include "files/file_output.h"

#include <string>
#include "files/error_text.h"
#include "files/output_set.h"

namespace morvena {

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string_view kind) {
  TOutputSet set;
  set.Add(path, bytes, kind);
  set.Commit();
}

void WriteOutput(const std::filesystem::path& path, std::string_view bytes, std::string_view kind) {
  if (path != kStandardOutputPath) {
    WriteFileAtomically(path, bytes, kind);
    return;
  }
  if (const int failure = WriteToStandardOutput(bytes); failure != 0) {
    throw TFileWriteError("cannot write " + std::string(kind) +
                          " file to standard output: " + ErrorText(failure));
  }
}

}  // namespace morvena
