/*
 * Unwraps the single frame of a gRPC-Web request and wraps answers in frames of the same shape: a
 * flag byte, a four-byte length and the payload. The call's outcome travels in a trailer frame, so
 * failures are HTTP 200 as well. Error details are first built into one protobuf status, then
 * written as base64 text, because trailers are lines of text.
 */
#include "LocalServer/Wire/GrpcWebWire.h"

#include <cstdint>
#include <vector>

#include "Domain/Text/AsciiCase.h"
#include "Domain/Text/Base64.h"
#include "google/rpc/status.pb.h"

namespace quorla::local_server {
namespace {

constexpr std::size_t kFrameHeaderBytes = 5;
constexpr unsigned char kCompressedFlag = 0x01;
constexpr unsigned char kTrailerFlag = 0x80;
constexpr std::string_view kTypeURLPrefix = "type.googleapis.com/";

// The length goes in big-endian: the loop writes the lowest byte at index 4 and moves towards
// index 1. A payload of 300 bytes (0x012C) gives the header flags, 00, 00, 01, 2C.
std::string frame(unsigned char flags, std::string_view payload) {
    std::string bytes(kFrameHeaderBytes, '\0');
    bytes[0] = static_cast<char>(flags);
    const auto length = static_cast<std::uint32_t>(payload.size());
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[4 - i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    bytes.append(payload);
    return bytes;
}

HttpResponse grpcWebResponse(std::string body) {
    return {.status = 200,
            .headers = {{"content-type", std::string(kGrpcWebContentType)}},
            .body = std::move(body)};
}

RpcStatus framingError(int code, std::string message) {
    return {.code = code, .message = std::move(message), .details = {}};
}

std::string unpaddedBase64(std::string_view bytes) {
    auto text = domain::encodeBase64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    return text;
}

}  // namespace

bool isGrpcWebContentType(std::string_view contentType) {
    // Without a ";" the search gives npos, and substr then keeps the whole text.
    const auto type = domain::asciiLowercased(contentType.substr(0, contentType.find(';')));
    std::string_view trimmed = type;
    while (!trimmed.empty() && trimmed.back() == ' ') {
        trimmed.remove_suffix(1);
    }
    return trimmed == "application/grpc-web" || trimmed == "application/grpc-web+proto";
}

std::expected<std::string, RpcStatus> readGrpcWebRequestMessage(std::string_view body) {
    // Checked first, because the flag byte and the length below are read by index.
    if (body.size() < kFrameHeaderBytes) {
        return std::unexpected(
            framingError(rpc_code::kInternal, "the request is not one gRPC-Web frame"));
    }
    const auto flags = static_cast<unsigned char>(body[0]);
    std::uint32_t length = 0;
    for (std::size_t i = 1; i < kFrameHeaderBytes; ++i) {
        length = (length << 8) | static_cast<unsigned char>(body[i]);
    }
    // The length must account for the rest of the body exactly, so a cut-off frame and a second
    // frame behind the first are both refused. A header of 00 00 00 00 02 needs a body of 7 bytes.
    // This comes before the compression check: a compressed frame of the wrong length is answered
    // as broken framing.
    if (body.size() - kFrameHeaderBytes != length || (flags & kTrailerFlag) != 0) {
        return std::unexpected(
            framingError(rpc_code::kInternal, "the request is not one gRPC-Web frame"));
    }
    if ((flags & kCompressedFlag) != 0) {
        return std::unexpected(
            framingError(rpc_code::kUnimplemented, "compressed requests are not accepted"));
    }
    return std::string(body.substr(kFrameHeaderBytes));
}

HttpResponse grpcWebAnswer(std::string_view message) {
    return grpcWebResponse(frame(0, message) + frame(kTrailerFlag, "grpc-status: 0\r\n"));
}

HttpResponse grpcWebFailure(const RpcStatus& status) {
    std::string trailers = "grpc-status: " + std::to_string(status.code) + "\r\n" +
                           "grpc-message: " + percentEncodedGrpcMessage(status.message) + "\r\n";
    // Plain failures need no binary trailer, as the code and message already stand in the two
    // lines above.
    if (!status.details.empty()) {
        trailers +=
            "grpc-status-details-bin: " + unpaddedBase64(encodedStatusDetails(status)) + "\r\n";
    }
    return grpcWebResponse(frame(kTrailerFlag, trailers));
}

std::string percentEncodedGrpcMessage(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and the shift below would
        // index outside the digits.
        const auto byte = static_cast<unsigned char>(c);
        // Line breaks are escaped too, so a message cannot end its trailer line early: "50%" and a
        // newline become "50%25%0A".
        if (byte >= 0x20 && byte <= 0x7E && byte != '%') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kDigits[byte >> 4];
            encoded += kDigits[byte & 0x0F];
        }
    }
    return encoded;
}

std::string encodedStatusDetails(const RpcStatus& status) {
    google::rpc::Status message;
    // The code and message are repeated inside the status, so it can be read without the other
    // trailers.
    message.set_code(status.code);
    message.set_message(status.message);
    for (const auto& detail : status.details) {
        auto* any = message.add_details();
        any->set_type_url(std::string(kTypeURLPrefix) + detail.typeName);
        any->set_value(detail.payload);
    }
    return message.SerializeAsString();
}

}  // namespace quorla::local_server
