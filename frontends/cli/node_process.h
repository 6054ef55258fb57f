#pragma once
// morvena-cli under node: its standard streams as the shell left them.

namespace morvena::cli {

// Node opens /dev/null, read and write, in the place of a standard
// descriptor that the shell closed (">&-", "<&-"), so the program would
// write its output into nothing and exit 0, or read an empty batch. Such a
// descriptor is closed again for the program, as natively, so a write or
// read of it fails with "Bad file descriptor". (A descriptor the user opened
// read and write on /dev/null, "1<>/dev/null", looks the same and is taken
// for closed.)
void CloseWhatNodeOpenedInPlaceOfClosedStreams();

}  // namespace morvena::cli
