// gRPC-Web answers: any status, headers and body read as the call's message or an error with a
// non-zero code, never as success beside a failing "grpc-status"; a message that reads is framed
// again with its trailers and reads back equal.
//
// Input: one byte choosing the HTTP status (200 below 0xF0), header lines "name: value" each
// ended by "\n" up to an empty line, then the body.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Domain/Text/AsciiCase.h"
#include "RPC/Protocol/GrpcWebFraming.h"

namespace {

using namespace quorla::rpc;

constexpr std::array kOtherStatuses = {204, 302, 307, 400, 401, 403, 404, 429,
                                       500, 502, 503, 504, 100, 199, 201, 299};

// The headers as the exchange hands them over: names in lower case, values trimmed, in arrival
// order.
RPCHeaders readHeaderLines(std::string_view& rest) {
    RPCHeaders headers;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const auto line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) {
            break;
        }
        const auto colon = line.find(':');
        auto value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
            value.remove_suffix(1);
        }
        headers[quorla::domain::asciiLowercased(line.substr(0, colon))].emplace_back(value);
    }
    return headers;
}

// The trailer frame's payload: every field as one "name: value" line.
std::string trailerBlock(const RPCHeaders& trailers) {
    std::string block;
    for (const auto& [name, values] : trailers) {
        for (const auto& value : values) {
            block += name + ": " + value + "\r\n";
        }
    }
    return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    HttpAnswer answer;
    answer.httpStatus = data[0] < 0xF0 ? 200 : kOtherStatuses[data[0] - 0xF0];
    answer.headers = readHeaderLines(rest);
    answer.body = std::string(rest);

    const auto outcome = GrpcWebFraming::readUnaryAnswer(answer);
    if (!outcome.message) {
        if (outcome.message.error().code == 0) {
            std::abort();
        }
        return 0;
    }
    // Success only under HTTP 200 and a "grpc-status" of zero.
    const auto status = outcome.trailers.find("grpc-status");
    if (answer.httpStatus != 200 || status == outcome.trailers.end() ||
        status->second.front().empty() ||
        status->second.front().find_first_not_of('0') != std::string::npos ||
        outcome.message->size() > GrpcWebFraming::kMaxMessageBytes) {
        std::abort();
    }

    auto trailer = GrpcWebFraming::requestBody(trailerBlock(outcome.trailers));
    trailer[0] = static_cast<char>(0x80);
    const HttpAnswer again{.httpStatus = 200,
                           .headers = {},
                           .body = GrpcWebFraming::requestBody(*outcome.message) + trailer};
    const auto reread = GrpcWebFraming::readUnaryAnswer(again);
    if (!reread.message || *reread.message != *outcome.message ||
        reread.trailers != outcome.trailers) {
        std::abort();
    }
    return 0;
}
