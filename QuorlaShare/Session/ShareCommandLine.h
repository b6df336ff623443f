// What the share tool is given to share: the command line of an "Open with" or of a terminal, and
// standard input when nothing else is given.
#pragma once

#include <cstddef>
#include <expected>
#include <iosfwd>
#include <string>
#include <vector>

#include "Files/ShareItemProvider.h"

namespace quorla::share {

// One shared thing in the order it was given.
struct ShareCommandLineItem {
    enum class Kind {
        text,
        // An http or https address.
        url,
        // An existing file: `value` its absolute path, `mimeType` from its content first.
        file,
        // Named but not readable (a missing file, standard input past its limit).
        unreadable,
    };

    Kind kind = Kind::text;
    std::string value;
    std::string mimeType;

    bool operator==(const ShareCommandLineItem&) const = default;
};

struct ShareCommandLine {
    // `--help`: print the usage and share nothing.
    bool help = false;
    // `--version`: print the version and share nothing (the usage wins).
    bool version = false;
    std::vector<ShareCommandLineItem> items;

    bool operator==(const ShareCommandLine&) const = default;
};

// The process's standard input: read only when no argument is given and it is not a terminal.
struct ShareStandardInput {
    bool terminal = true;
    std::istream* stream = nullptr;
};

// The most standard input read as one text.
inline constexpr std::size_t kShareStandardInputLimit = 8 * 1024 * 1024;
// The exit code of a command line that does not read.
inline constexpr int kShareUsageExitCode = 2;

// `--text <t>` and `--url <u>` (both repeatable), then paths or file:// URIs of files;
// http:// and https:// arguments are links, other schemes are dropped; `--` ends the options.
// A relative path is taken from the working folder. The error is the line to print on stderr.
[[nodiscard]] std::expected<ShareCommandLine, std::string> parseShareCommandLine(
    const std::vector<std::string>& arguments, ShareStandardInput input);

[[nodiscard]] std::string shareUsage();

// The items as the share input's loader reads them; an unreadable item reads as a text that
// cannot be obtained. Main thread.
[[nodiscard]] std::vector<files::ShareExtensionItem> shareExtensionItems(
    const std::vector<ShareCommandLineItem>& items);

}  // namespace quorla::share
