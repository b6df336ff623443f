/*
 * Writes the request frame and turns an HTTP answer into a message or an error. Reading goes from
 * the outside in: HTTP status, a status among the headers, body size, frames, the trailers'
 * status, and only then the message. Each stage relies on the earlier ones having passed, so their
 * order decides which error a doubly broken answer reports. Frame payloads are views into the
 * answer's body and are copied or inflated only once the call is known to have succeeded.
 */
#include "RPC/Protocol/GrpcWebFraming.h"

#include <zlib.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "AppLogic/RPCPolicy/RPCStatusCode.h"
#include "Domain/Text/AsciiCase.h"
#include "Domain/Text/Base64.h"
#include "Domain/Text/HexDigit.h"
#include "RPC/Protocol/rpc_status.pb.h"

namespace quorla::rpc::GrpcWebFraming {
namespace {

using app_logic::RPCStatusCode;

constexpr unsigned char kCompressedFlag = 0x01;
constexpr unsigned char kTrailerFlag = 0x80;
constexpr std::string_view kTypeURLPrefix = "type.googleapis.com/";

RPCClientError clientError(RPCStatusCode code, std::string message) {
    RPCClientError error;
    error.code = static_cast<int>(code);
    error.message = std::move(message);
    return error;
}

RPCClientError messageTooLarge() {
    return clientError(RPCStatusCode::resourceExhausted, "response message too large");
}

// The gRPC code for an HTTP status other than 200, as gRPC maps them.
RPCStatusCode codeOfHttpStatus(int httpStatus) {
    switch (httpStatus) {
        case 400:
            return RPCStatusCode::internalError;
        case 401:
            return RPCStatusCode::unauthenticated;
        case 403:
            return RPCStatusCode::permissionDenied;
        case 404:
            return RPCStatusCode::unimplemented;
        case 429:
        case 502:
        case 503:
        case 504:
            return RPCStatusCode::unavailable;
        // Statuses such as 500 or 204 end here too, since only exactly 200 goes on to be read.
        default:
            return RPCStatusCode::unknown;
    }
}

// Null for an absent name and for one with no values. Of repeated values only the first counts.
// The pointer leads into `fields` and lasts only as long as that entry is unchanged.
const std::string* firstValue(const RPCHeaders& fields, const std::string& name) {
    const auto found = fields.find(name);
    if (found == fields.end() || found->second.empty()) {
        return nullptr;
    }
    return &found->second.front();
}

// "grpc-message" is percent-encoded; a "%" not followed by two hex digits stands for itself.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so the "%" ending "100%" is kept. "%41" passes
        // with i = 0 and size 3, and gives 4 * 16 + 1 = 65, "A".
        if (text[i] == '%' && i + 2 < text.size()) {
            const auto high = domain::hexDigitValue(text[i + 1]);
            const auto low = domain::hexDigitValue(text[i + 2]);
            if (high && low) {
                decoded.push_back(static_cast<char>(*high * 16 + *low));
                // The loop's own step passes the third character. Decoded output is not scanned
                // again: "%2541" gives "%41", not "A".
                i += 2;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return decoded;
}

// Binary header values are base64 with or without padding.
std::optional<std::string> decodeBinaryHeader(std::string text) {
    // Four base64 characters carry three bytes; a single leftover one holds only six bits, less
    // than a byte, so no padding could complete it. Leftovers of two or three are padded: "QQ"
    // becomes "QQ==" and decodes to "A".
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    while (text.size() % 4 != 0) {
        text.push_back('=');
    }
    auto bytes = domain::decodeBase64(text);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::string detailTypeName(const std::string& typeURL) {
    if (typeURL.starts_with(kTypeURLPrefix)) {
        return typeURL.substr(kTypeURLPrefix.size());
    }
    return typeURL;
}

// The code of "grpc-status"; an answer without a readable one is internal.
std::expected<int, RPCClientError> statusCode(const RPCHeaders& fields) {
    const auto* statusText = firstValue(fields, "grpc-status");
    if (statusText == nullptr) {
        return std::unexpected(
            clientError(RPCStatusCode::internalError, "answer without grpc-status"));
    }
    // Digits only: a sign would let "-0" read as success.
    int code = 0;
    const auto* end = statusText->data() + statusText->size();
    const auto [next, failure] = std::from_chars(statusText->data(), end, code);
    // Emptiness is tested before front() is called. Comparing `next` with the end rejects "5x",
    // where parsing stops early, and a number too large for int arrives as `failure`.
    if (statusText->empty() || !domain::isAsciiDigit(statusText->front()) ||
        failure != std::errc() || next != end) {
        return std::unexpected(clientError(RPCStatusCode::internalError, "invalid grpc-status"));
    }
    return code;
}

// The status that the fields carry: none for success, else the error. A field that cannot be
// read makes the answer unreadable (internal). Details naming an error decide the code; details
// saying OK settle nothing, as only "grpc-status" 0 makes a call succeed.
std::optional<RPCClientError> statusError(const RPCHeaders& fields) {
    // Not judged yet: when the details name an error, a missing or invalid "grpc-status" does not
    // matter.
    const auto code = statusCode(fields);
    if (const auto* encoded = firstValue(fields, "grpc-status-details-bin")) {
        const auto bytes = decodeBinaryHeader(*encoded);
        wire::Status status;
        if (!bytes || !status.ParseFromString(*bytes)) {
            return clientError(RPCStatusCode::internalError, "unreadable grpc-status-details-bin");
        }
        if (status.code() == 0) {
            if (code && *code == 0) {
                return std::nullopt;
            }
            return clientError(RPCStatusCode::internalError,
                               "grpc-status-details-bin contradicts grpc-status");
        }
        // Code and message both come from the details here, even beside "grpc-status" 0, and
        // "grpc-message" is not consulted.
        RPCClientError error;
        error.code = status.code();
        error.message = status.message();
        for (const auto& detail : status.details()) {
            error.details.push_back(
                {.typeName = detailTypeName(detail.type_url()), .payload = detail.value()});
        }
        return error;
    }
    if (!code) {
        return code.error();
    }
    if (*code == 0) {
        return std::nullopt;
    }
    RPCClientError error;
    error.code = *code;
    const auto* message = firstValue(fields, "grpc-message");
    error.message = message == nullptr ? std::string() : percentDecoded(*message);
    return error;
}

// "name: value" lines separated by CRLF; names in lower case.
RPCHeaders trailerFields(std::string_view block) {
    RPCHeaders fields;
    // A last line without CRLF is still read: substr takes the rest of the block, which then
    // becomes empty and ends the loop. Lines without a colon, blank ones included, are skipped.
    while (!block.empty()) {
        const auto lineEnd = block.find("\r\n");
        const auto line = block.substr(0, lineEnd);
        block = lineEnd == std::string_view::npos ? std::string_view() : block.substr(lineEnd + 2);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const auto name = domain::asciiLowercased(line.substr(0, colon));
        // Split at the first colon only, so a value may contain more of them: "a: b:c" gives "b:c"
        // once the blanks around it are trimmed.
        auto value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
            value.remove_suffix(1);
        }
        // A repeated name gathers its values in arrival order.
        fields[name].emplace_back(value);
    }
    return fields;
}

std::expected<std::string, RPCClientError> gunzip(std::string_view compressed) {
    // Zeroed because zlib reads the allocator fields during initialisation, and null ones select
    // its default allocator.
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer, so a bare zlib
    // stream is refused.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return std::unexpected(clientError(RPCStatusCode::internalError, "inflate unavailable"));
    }
    // The cast only satisfies zlib's signature; inflate does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string inflated;
    char chunk[16384];
    int status = Z_OK;
    // Each round yields at most one chunk. Cut-off input cannot loop forever: once no progress is
    // possible, inflate returns Z_BUF_ERROR and the loop breaks.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        inflated.append(chunk, sizeof chunk - stream.avail_out);
        // Checked after each chunk, so a small input that expands enormously is stopped at most
        // 16384 bytes past the limit.
        if (inflated.size() > kMaxMessageBytes) {
            inflateEnd(&stream);
            return std::unexpected(messageTooLarge());
        }
    }
    // The stream must end exactly where the payload does; leftover bytes, even a second gzip
    // member, make the message invalid.
    const bool complete = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!complete) {
        return std::unexpected(clientError(RPCStatusCode::internalError, "invalid gzip message"));
    }
    return inflated;
}

std::uint32_t readLength(std::string_view header) {
    std::uint32_t length = 0;
    // Starts at 1 to pass over the flags byte; the caller must supply at least five bytes. Length
    // bytes 00 00 01 02 give 258. The unsigned cast keeps a byte of 0x80 or more from being
    // sign-extended over the higher bits.
    for (std::size_t i = 1; i < kFrameHeaderBytes; ++i) {
        length = (length << 8) | static_cast<unsigned char>(header[i]);
    }
    return length;
}

// The error with the headers and then the trailers as its metadata.
UnaryOutcome failed(RPCClientError error, RPCHeaders headers, RPCHeaders trailers) {
    error.metadata = std::move(headers);
    // Copied, not moved, because the trailers are also returned on their own. A name present in
    // both places lists the header's values first.
    for (auto& [name, values] : trailers) {
        auto& merged = error.metadata[name];
        merged.insert(merged.end(), values.begin(), values.end());
    }
    return {.message = std::unexpected(std::move(error)), .trailers = std::move(trailers)};
}

// A trailers-only answer's headers are its trailers: they are the metadata once.
UnaryOutcome failedTrailersOnly(RPCClientError error, const RPCHeaders& headers) {
    error.metadata = headers;
    return {.message = std::unexpected(std::move(error)), .trailers = headers};
}

}  // namespace

std::string requestBody(std::string_view message) {
    // The zero fill already sets the flags byte to "uncompressed data". The loop then writes the
    // length from its lowest byte at index 4 up to index 1: 258 puts 2 at index 4 and 1 at index
    // 3.
    std::string body(kFrameHeaderBytes, '\0');
    const auto length = static_cast<std::uint32_t>(message.size());
    for (std::size_t i = 0; i < 4; ++i) {
        body[4 - i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    body.append(message);
    return body;
}

UnaryOutcome readUnaryAnswer(const HttpAnswer& answer) {
    if (answer.httpStatus != 200) {
        return failed(clientError(codeOfHttpStatus(answer.httpStatus),
                                  "HTTP status " + std::to_string(answer.httpStatus)),
                      answer.headers, {});
    }
    if (firstValue(answer.headers, "grpc-status") != nullptr) {
        if (auto error = statusError(answer.headers)) {
            return failedTrailersOnly(std::move(*error), answer.headers);
        }
        // Even a successful status fails here, because a trailers-only answer has no response
        // message; its body is not looked at.
        return failedTrailersOnly(
            clientError(RPCStatusCode::internalError, "answer without a message"), answer.headers);
    }
    // Must precede the frame loop: the dropped body is empty and would otherwise be reported as an
    // answer without trailers.
    if (answer.bodyTooLarge) {
        return failed(messageTooLarge(), answer.headers, {});
    }

    // Optional, so that an empty message, a frame of length 0, differs from no message at all.
    std::optional<std::string_view> data;
    std::optional<RPCHeaders> trailers;
    std::string_view rest = answer.body;
    bool compressed = false;
    while (!rest.empty()) {
        // Nothing may follow the trailer frame, and fewer than five bytes cannot hold a frame
        // header.
        if (trailers || rest.size() < kFrameHeaderBytes) {
            return failed(clientError(RPCStatusCode::internalError, "malformed answer body"),
                          answer.headers, {});
        }
        const auto flags = static_cast<unsigned char>(rest.front());
        const std::size_t length = readLength(rest);
        // The header size is subtracted from the remainder, which is known to be at least that
        // long, rather than added to an untested length that could wrap a 32-bit size. With 10
        // bytes left and a length of 6, 5 < 6 means truncated.
        if (rest.size() - kFrameHeaderBytes < length) {
            return failed(clientError(RPCStatusCode::internalError, "truncated answer frame"),
                          answer.headers, {});
        }
        const auto payload = rest.substr(kFrameHeaderBytes, length);
        rest.remove_prefix(kFrameHeaderBytes + length);
        if ((flags & kTrailerFlag) != 0) {
            trailers = trailerFields(payload);
        } else if (data) {
            return failed(clientError(RPCStatusCode::internalError, "more than one message"),
                          answer.headers, {});
        } else {
            data = payload;
            // Only noted for now: inflating waits until the trailers report success, so a failed
            // call's message is never decompressed.
            compressed = (flags & kCompressedFlag) != 0;
        }
    }
    if (!trailers) {
        return failed(clientError(RPCStatusCode::internalError, "answer without trailers"),
                      answer.headers, {});
    }
    // Comes before the check for a message, since an error may arrive without one; if a message
    // came along, it is discarded.
    if (auto error = statusError(*trailers)) {
        return failed(std::move(*error), answer.headers, std::move(*trailers));
    }
    if (!data) {
        return failed(clientError(RPCStatusCode::internalError, "answer without a message"),
                      answer.headers, std::move(*trailers));
    }
    if (!compressed) {
        // The body limit alone does not ensure this: its room for trailers lets a message slightly
        // over the limit through when the trailers are short.
        if (data->size() > kMaxMessageBytes) {
            return failed(messageTooLarge(), answer.headers, std::move(*trailers));
        }
        return {.message = std::string(*data), .trailers = std::move(*trailers)};
    }
    // The frame flag decides whether to decompress and the header must name the method, so
    // "grpc-encoding" without the flag has no effect.
    const auto* encoding = firstValue(answer.headers, "grpc-encoding");
    if (encoding == nullptr || *encoding != "gzip") {
        return failed(clientError(RPCStatusCode::internalError, "compressed message without gzip"),
                      answer.headers, std::move(*trailers));
    }
    auto inflated = gunzip(*data);
    if (!inflated) {
        return failed(std::move(inflated.error()), answer.headers, std::move(*trailers));
    }
    return {.message = std::move(*inflated), .trailers = std::move(*trailers)};
}

}  // namespace quorla::rpc::GrpcWebFraming
