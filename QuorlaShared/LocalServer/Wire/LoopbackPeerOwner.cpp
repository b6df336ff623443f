#include "LocalServer/Wire/LoopbackPeerOwner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "LocalServer/Wire/SocketDiagPeerOwner.h"

namespace quorla::local_server {
namespace {

constexpr std::size_t kMaxTableBytes = 16 * 1024 * 1024;
// A socket's line is about 150 bytes (tcp) or 180 (tcp6); a longer one is no socket's.
constexpr std::size_t kMaxLineBytes = 512;
constexpr std::size_t kReadChunkBytes = 64 * 1024;
// The kernel lists a TIME_WAIT socket with uid 0, and a request socket with its listener's.
constexpr std::string_view kTimeWaitState = "06";
constexpr std::string_view kRequestState = "0C";
// sl, local_address, rem_address, st, tx_queue:rx_queue, tr:tm->when, retrnsmt, uid
constexpr std::size_t kUidField = 7;

template <typename Number>
std::optional<Number> numberOf(std::string_view text, int base) {
    Number value{};
    const auto [end, failure] =
        std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "0100007F:1F90" (tcp) or 32 hex digits and a port (tcp6): each 32-bit word of the address as
// the kernel holds it in memory, printed as a number of this machine's byte order.
std::optional<TcpEndpoint> tableEndpoint(std::string_view field) {
    const auto colon = field.find(':');
    if (colon == std::string_view::npos || field.size() - colon - 1 != 4) {
        return std::nullopt;
    }
    const auto address = field.substr(0, colon);
    const auto port = numberOf<std::uint16_t>(field.substr(colon + 1), 16);
    if (!port || (address.size() != 8 && address.size() != 32)) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> bytes{};
    const std::size_t words = address.size() / 8;
    const std::size_t first = 4 - words;
    for (std::size_t i = 0; i < words; ++i) {
        const auto word = numberOf<std::uint32_t>(address.substr(i * 8, 8), 16);
        if (!word) {
            return std::nullopt;
        }
        std::memcpy(&bytes[(first + i) * 4], &*word, 4);
    }
    if (words == 1) {
        bytes[10] = 0xff;
        bytes[11] = 0xff;
    }
    return TcpEndpoint{.address = bytes, .port = *port};
}

// The uid on the line of the socket at `peer` connected to `ours`; none for any other line.
std::optional<std::uint32_t> ownerOnLine(std::string_view line, const TcpEndpoint& ours,
                                         const TcpEndpoint& peer) {
    std::array<std::string_view, kUidField + 1> fields;
    std::size_t count = 0;
    while (count < fields.size()) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            return std::nullopt;
        }
        line.remove_prefix(start);
        const auto end = std::min(line.find_first_of(" \t"), line.size());
        fields[count++] = line.substr(0, end);
        line.remove_prefix(end);
    }
    const auto local = tableEndpoint(fields[1]);
    const auto remote = tableEndpoint(fields[2]);
    if (!local || !remote || *local != peer || *remote != ours || fields[3] == kTimeWaitState ||
        fields[3] == kRequestState) {
        return std::nullopt;
    }
    return numberOf<std::uint32_t>(fields[kUidField], 10);
}

std::optional<std::uint32_t> ownerInTable(const std::filesystem::path& table,
                                          const TcpEndpoint& ours, const TcpEndpoint& peer) {
    std::ifstream file(table, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::array<char, kReadChunkBytes> chunk{};
    std::string line;
    // Within a line too long to be a socket's, until its end.
    bool skipping = false;
    std::size_t total = 0;
    while (total < kMaxTableBytes) {
        file.read(chunk.data(),
                  static_cast<std::streamsize>(std::min(chunk.size(), kMaxTableBytes - total)));
        if (file.bad()) {
            return std::nullopt;
        }
        const auto got = static_cast<std::size_t>(file.gcount());
        const bool atEnd = got == 0;
        total += got;
        std::string_view rest(chunk.data(), got);
        // Only whole lines are read: a line cut off at the bound could name another uid.
        while (!rest.empty() || atEnd) {
            const auto newline = rest.find('\n');
            const auto piece = rest.substr(0, newline);
            if (!skipping) {
                if (line.size() + piece.size() > kMaxLineBytes) {
                    skipping = true;
                    line.clear();
                } else {
                    line += piece;
                }
            }
            if (newline == std::string_view::npos && !atEnd) {
                break;
            }
            if (!skipping) {
                if (const auto owner = ownerOnLine(line, ours, peer)) {
                    return owner;
                }
            }
            line.clear();
            skipping = false;
            if (newline == std::string_view::npos) {
                return std::nullopt;
            }
            rest.remove_prefix(newline + 1);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> peerOwnerInTables(const std::filesystem::path& tables,
                                               const TcpEndpoint& ours, const TcpEndpoint& peer) {
    if (isMappedIpv4(peer)) {
        if (const auto owner = ownerInTable(tables / "tcp", ours, peer)) {
            return owner;
        }
    }
    return ownerInTable(tables / "tcp6", ours, peer);
}

std::optional<std::uint32_t> loopbackPeerOwner(const TcpEndpoint& ours, const TcpEndpoint& peer) {
    if (const auto owner = peerOwnerBySocketDiag(ours, peer)) {
        return owner;
    }
    return peerOwnerInTables("/proc/net", ours, peer);
}

}  // namespace quorla::local_server
