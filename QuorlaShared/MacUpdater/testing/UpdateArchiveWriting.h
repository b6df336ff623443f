// Update archives written in tests and benchmarks: gzip'd tars of the entries a test names, with
// libarchive's writer, to exactly the size a test asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorla::mac_updater::testing {

struct UpdateArchiveEntry {
    enum class Kind { file, folder, link, hardLink, characterDevice, fifo };

    std::string path;
    Kind kind = Kind::file;
    // A file's content; a link's or hard link's target.
    std::string content{};
    int mode = 0644;
};

// A gzip'd tar of `entries`, in order. With `size`, the gzip header's comment pads it to exactly
// that many bytes (the archive must be smaller without it). Throws std::runtime_error when
// libarchive or zlib refuse.
[[nodiscard]] std::string updateArchive(const std::vector<UpdateArchiveEntry>& entries,
                                        std::optional<std::size_t> size = std::nullopt);

// `tar` gzip'd, for an archive whose tar bytes a test writes by hand: names libarchive's writer
// would change on the way, say.
[[nodiscard]] std::string gzippedTar(const std::string& tar);

// An installable tree: "bin/quorla", a script that prints `version`, a library folder with a link
// back into "bin", and `paddingBytes` of incompressible data in "share/quorla/padding".
[[nodiscard]] std::vector<UpdateArchiveEntry> installableUpdateEntries(
    const std::string& version, std::size_t paddingBytes = 0);

// `count` bytes that deflate cannot shrink, the same for the same `seed`.
[[nodiscard]] std::string incompressibleBytes(std::size_t count, std::uint32_t seed = 1);

}  // namespace quorla::mac_updater::testing
