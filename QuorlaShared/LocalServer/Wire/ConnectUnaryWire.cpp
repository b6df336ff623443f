/*
 * Turns the outcome of a unary call into its HTTP answer. A success carries the raw message bytes;
 * a failure becomes a JSON error whose name and HTTP status come from the same table row, so the
 * two cannot disagree. The public name lookup uses that row too, and nothing is kept between
 * calls.
 */
#include "LocalServer/Wire/ConnectUnaryWire.h"

#include <array>
#include <cstdint>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/Text/Base64.h"

namespace quorla::local_server {
namespace {

struct CodeForm {
    std::string_view name;
    int httpStatus;
};

// By gRPC code, 0 to 16.
constexpr std::array<CodeForm, 17> kCodeForms = {{
    {"ok", 200},
    {"canceled", 499},
    {"unknown", 500},
    {"invalid_argument", 400},
    {"deadline_exceeded", 504},
    {"not_found", 404},
    {"already_exists", 409},
    {"permission_denied", 403},
    {"resource_exhausted", 429},
    {"failed_precondition", 400},
    {"aborted", 409},
    {"out_of_range", 400},
    {"unimplemented", 501},
    {"internal", 500},
    {"unavailable", 503},
    {"data_loss", 500},
    {"unauthenticated", 401},
}};

// Zero is turned away along with numbers past the table, since a failure must not read as "ok"
// with HTTP 200: 0, -1 and 17 give "unknown" and 500, while 5 gives "not_found" and 404.
CodeForm formOf(int code) {
    if (code <= 0 || code >= static_cast<int>(kCodeForms.size())) {
        return kCodeForms[rpc_code::kUnknown];
    }
    return kCodeForms[static_cast<std::size_t>(code)];
}

}  // namespace

HttpResponse connectAnswer(std::string_view message) {
    return {.status = 200,
            .headers = {{"content-type", std::string(kConnectProtoContentType)}},
            .body = std::string(message)};
}

std::string_view connectCodeName(int code) {
    return formOf(code).name;
}

HttpResponse connectFailure(const RpcStatus& status) {
    const auto form = formOf(status.code);
    nlohmann::ordered_json error = {{"code", form.name}, {"message", status.message}};
    // Without details the member is left out of the JSON, not sent as an empty array.
    if (!status.details.empty()) {
        auto details = nlohmann::ordered_json::array();
        for (const auto& detail : status.details) {
            auto value = domain::encodeBase64(
                std::vector<std::uint8_t>(detail.payload.begin(), detail.payload.end()));
            // One payload byte encodes to four characters ending in "==", of which two stay.
            while (!value.empty() && value.back() == '=') {
                value.pop_back();
            }
            details.push_back({{"type", detail.typeName}, {"value", value}});
        }
        error["details"] = std::move(details);
    }
    return {.status = form.httpStatus,
            .headers = {{"content-type", "application/json"}},
            .body = error.dump()};
}

}  // namespace quorla::local_server
