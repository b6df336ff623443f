// Where the entries of an update archive may point: the rules that keep an unpacked update inside
// the folder it is unpacked into.
#pragma once

#include <string_view>

namespace quorla::mac_updater {

// Whether an entry's path names a place inside the folder it is unpacked into: not empty, not
// absolute, and no ".." component ("." components and a leading "./" are allowed).
[[nodiscard]] bool isContainedArchivePath(std::string_view path);

// Whether a symbolic link at the contained path `linkPath` with `target` resolves inside the tree
// however the links it passes through resolve: `target` is not empty and not absolute, its ".."
// components all come first (a ".." after a name could climb out of a linked folder), and there
// are no more of them than folders above the link.
[[nodiscard]] bool isContainedLinkTarget(std::string_view linkPath, std::string_view target);

}  // namespace quorla::mac_updater
