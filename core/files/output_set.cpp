#include "files/output_set.h"

#include <string>

#include "files/file_output.h"
#include "files/message_text.h"
#include "files/path_name.h"

namespace morvena {

// The name in the bytes the user gave it: UTF-8 on Windows, whatever the
// ANSI code page.
void ThrowWriteError(std::string_view kind, const std::filesystem::path& path, const std::string& reason) {
  throw TFileWriteError("cannot write " + std::string(kind) + " file \"" + EscapedForMessage(NameOfPath(path)) +
                        "\": " + reason);
}

TOutputSet::~TOutputSet() = default;

void TOutputSet::Add(const std::filesystem::path& path, std::string_view bytes, std::string_view kind) {
  staged_.push_back(StageOutput(path, bytes, kind));
}

void TOutputSet::Commit() {
  // Taken out of the set as each is placed, so that a failure leaves in it
  // exactly the outputs whose temporaries must go.
  std::vector<std::unique_ptr<TStagedOutput>> pending = std::move(staged_);
  staged_.clear();
  for (const bool streams : {true, false}) {
    for (std::unique_ptr<TStagedOutput>& output : pending) {
      if (!output || output->IsStream() != streams) continue;
      output->Place();
      output.reset();
    }
  }
}

}  // namespace morvena
