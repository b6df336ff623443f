// The legacy-migration server's JSON answers: any body either fails to decode or decodes to a
// response that keeps the rules the decoder promises and, written back in the wire's form,
// decodes equal; an error body counts only under the one status of its code.
//
// Input: one byte choosing the preview answer (0), the execution answer (1) or an error body
// (2), two bytes the HTTP status of an error body, then the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Domain/Core/Json.h"
#include "Domain/Core/RawValue.h"
#include "RPC/LegacyMigration/LegacyMigrationWireFormat.h"

namespace {

using namespace quorla::app_logic;
using nlohmann::json;
using quorla::domain::toRawValue;
namespace WireFormat = quorla::rpc::LegacyMigrationWireFormat;

json nullable(const std::optional<std::string>& text) {
    return text ? json(*text) : json(nullptr);
}

json written(const LegacyMigrationPreviewResponse& response) {
    json groups = json::array();
    for (const auto& group : response.groups) {
        json members = json::array();
        for (const auto& member : group.members) {
            members.push_back({{"legacyMemberKey", member.legacyMemberKey},
                               {"name", nullable(member.name)},
                               {"joinedAtUnixSeconds", member.joinedAtUnixSeconds},
                               {"isCurrentUser", member.isCurrentUser}});
        }
        groups.push_back({{"eligibility", toRawValue(group.eligibility)},
                          {"legacyGroupId", group.legacyGroupId},
                          {"memberCount", group.memberCount},
                          {"memberLimit", group.memberLimit},
                          {"members", std::move(members)},
                          {"mode", toRawValue(group.mode)},
                          {"name", nullable(group.name)}});
    }
    return {{"groups", std::move(groups)}, {"migrationId", response.migrationId}};
}

json written(const LegacyMigrationExecutionResponse& response) {
    return {{"completedGroupCount", response.completedGroupCount},
            {"migrationId", response.migrationId},
            {"phase", toRawValue(response.phase)},
            {"status", toRawValue(response.status)},
            {"totalGroupCount", response.totalGroupCount}};
}

void checkExecution(const LegacyMigrationExecutionResponse& response) {
    const bool complete = response.status == LegacyMigrationExecutionStatus::complete;
    if (response.completedGroupCount < 0 ||
        response.totalGroupCount < response.completedGroupCount ||
        complete != (response.phase == LegacyMigrationPhase::complete) ||
        (complete && response.completedGroupCount != response.totalGroupCount)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const int status = data[1] << 8 | data[2];
    const json body = json::parse(data + 3, data + size, nullptr, false);
    if (body.is_discarded()) {
        return 0;
    }
    switch (data[0] % 3) {
        case 0:
            if (const auto response = WireFormat::decodePreviewResponse(body)) {
                if (WireFormat::decodePreviewResponse(written(*response)) != response) {
                    std::abort();
                }
            }
            break;
        case 1:
            if (const auto response = WireFormat::decodeExecutionResponse(body)) {
                checkExecution(*response);
                if (WireFormat::decodeExecutionResponse(written(*response)) != response) {
                    std::abort();
                }
            }
            break;
        default:
            if (const auto code = WireFormat::errorCodeUnder(status, body)) {
                if (WireFormat::expectedHTTPStatus(*code) != status) {
                    std::abort();
                }
            }
            break;
    }
    return 0;
}
