#include "files/output_set.h"

#include <cstddef>
#include <string>

#include "files/file_output.h"
#include "text/escaped_text.h"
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
  // The streams first: written, they cannot be taken back, so they go while
  // every file is still as it was.
  for (std::unique_ptr<TStagedOutput>& output : pending) {
    if (!output->IsStream()) continue;
    output->Place();
    output.reset();
  }
  // Then the files, each file's old version kept until all are placed; a
  // file whose old version cannot be kept goes last, so that a failure
  // after it is only another such file's.
  std::vector<TStagedOutput*> files;
  for (const std::unique_ptr<TStagedOutput>& output : pending) {
    if (output) files.push_back(output.get());
  }
  std::vector<bool> kept;
  for (TStagedOutput* file : files) kept.push_back(file->KeepOldVersion());
  std::vector<TStagedOutput*> order;
  for (const bool undoable : {true, false}) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (kept[i] == undoable) order.push_back(files[i]);
    }
  }
  std::vector<TStagedOutput*> placed;
  try {
    for (TStagedOutput* file : order) {
      file->Place();
      placed.push_back(file);
    }
  } catch (...) {
    for (auto file = placed.rbegin(); file != placed.rend(); ++file) (*file)->Undo();
    throw;
  }
  for (TStagedOutput* file : placed) file->Settle();
}

}  // namespace morvena
