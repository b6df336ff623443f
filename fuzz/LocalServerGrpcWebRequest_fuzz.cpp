// The local server's reading of a gRPC-Web call body and its media type: any bytes read as the one
// uncompressed data frame they are (its message whole) or are refused with 12 for a compressed
// frame and 13 for anything else; a message framed again reads back equal. The message of a
// refusal goes out as printable ASCII.
//
// Input: one byte choosing what to read (below 0x80 the body, else a Content-Type), then the
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Domain/Text/AsciiCase.h"
#include "LocalServer/Wire/GrpcWebWire.h"

namespace {

using namespace quorla::local_server;

std::string framed(std::string_view message) {
    std::string bytes(5, '\0');
    const auto length = static_cast<std::uint32_t>(message.size());
    for (int i = 0; i < 4; ++i) {
        bytes[4 - i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    return bytes + std::string(message);
}

void checkBody(std::string_view body) {
    const auto read = readGrpcWebRequestMessage(body);
    const bool oneFrame = body.size() >= 5 && (static_cast<unsigned char>(body[0]) & 0x80) == 0 &&
                          framed(body.substr(5)).substr(1, 4) == body.substr(1, 4);
    if (!read) {
        const int expected =
            oneFrame && (static_cast<unsigned char>(body[0]) & 0x01) != 0 ? 12 : 13;
        if (read.error().code != expected) {
            std::abort();
        }
        for (const char c : percentEncodedGrpcMessage(read.error().message)) {
            if (c < 0x20 || c > 0x7E) {
                std::abort();
            }
        }
        return;
    }
    if (!oneFrame || *read != body.substr(5) || readGrpcWebRequestMessage(framed(*read)) != *read) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] < 0x80) {
        checkBody(bytes);
    } else if (isGrpcWebContentType(bytes) &&
               !quorla::domain::asciiLowercased(bytes).starts_with("application/grpc-web")) {
        std::abort();
    }
    return 0;
}
