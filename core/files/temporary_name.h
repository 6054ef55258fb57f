#pragma once
// The name of a temporary file beside the file it will become,
// ".morvena-PID-RANDOM-N", for every platform's writer.

#include <cstdint>
#include <string>

namespace morvena {

// A name no other run picks: a process id alone is not enough, since an id
// is used again once its process has ended (and a run ended from outside
// leaves its temporaries behind) and every process under node has the same
// one (42), so a random part, fixed for the process, follows it, and a
// counter tells this process's names apart. The name starts with the
// process id, so a user can tell whose leftover a file would be.
std::string TemporaryFileName(std::uint64_t processId);

}  // namespace morvena
