#pragma once
// Several files written as one: all of them or none.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "files/staged_output.h"

namespace morvena {

// The outputs of one command, written all or nothing: every file's bytes go
// into a temporary file beside it first, and only when all of them are
// complete are the streams written and then the temporaries renamed over
// their files. A failure before that point (a full disk, a folder that
// cannot be written, a pipe without a reader) leaves every file as it was.
// The renames come last because they cannot fail for want of space. One that
// fails all the same (a file held open on Windows, a mount point in the
// file's place, a folder in it since) takes the renames before it back: each
// replaced file's old version is kept under a second name beside it until
// the whole set is placed, and put back then. Where a file system keeps no
// second name for a file (no hard links), that file is renamed after the
// others, and only a failure after it can leave it replaced.
//
// Each output follows WriteFileAtomically's rules (file_output.h) for what a
// name leads to.
class TOutputSet {
 public:
  TOutputSet() = default;
  TOutputSet(const TOutputSet&) = delete;
  TOutputSet& operator=(const TOutputSet&) = delete;
  // Removes the temporary files of a set that was not committed.
  ~TOutputSet();

  // Stages `bytes` (which must outlive the set) for `path`; `kind` ("PNG",
  // "SVG" ...) names the file in a message. Throws TFileWriteError; what was
  // staged before stays staged until the set is committed or destroyed.
  void Add(const std::filesystem::path& path, std::string_view bytes, std::string_view kind);

  // Writes every stream, in the order added, then renames every temporary
  // over its file, in the order added (those whose old version can be kept
  // first). Throws TFileWriteError at the first failure, after putting back
  // the files already replaced and removing the temporaries.
  void Commit();

 private:
  std::vector<std::unique_ptr<TStagedOutput>> staged_;
};

}  // namespace morvena
