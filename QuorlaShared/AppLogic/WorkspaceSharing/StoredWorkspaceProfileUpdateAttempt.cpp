/*
 * Builds, reads and writes the stored form of an unsettled profile update. Decoding checks the
 * digest and the operation id itself, leaves the source to its own decoder and then goes through
 * the constructor, which brings the digest to lower case. The decoder returns a value rather than
 * filling one, because the type has no default constructor.
 */
#include "AppLogic/WorkspaceSharing/StoredWorkspaceProfileUpdateAttempt.h"

#include <algorithm>
#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Text/AsciiCase.h"

namespace quorla::app_logic {
namespace {

constexpr std::size_t kStoredFingerprintDigestLength = 64;

}  // namespace

// Inside the initialisers the names mean the parameters, not the fields of the same name.
// Lower-casing here lets digests that differ only in case, such as "AB…" and "ab…", compare and
// hash alike.
StoredWorkspaceProfileUpdateAttempt::StoredWorkspaceProfileUpdateAttempt(
    std::string fingerprintDigest, sync::LocalOperationId operationId,
    WorkspaceProfileUpdateSource profileSource)
    : fingerprintDigest(domain::asciiLowercased(fingerprintDigest)),
      operationId(std::move(operationId)),
      profileSource(std::move(profileSource)) {}

}  // namespace quorla::app_logic

quorla::app_logic::StoredWorkspaceProfileUpdateAttempt
nlohmann::adl_serializer<quorla::app_logic::StoredWorkspaceProfileUpdateAttempt>::from_json(
    const nlohmann::ordered_json& json) {
    const auto& digestMember = json.at("fingerprintDigest");
    auto digest = digestMember.get<std::string>();
    // Length and digits are both needed: the digit test alone would accept a shorter text.
    // Upper-case digits pass here and are lowered by the constructor.
    if (digest.size() != quorla::app_logic::kStoredFingerprintDigestLength ||
        !std::ranges::all_of(digest, quorla::domain::isAsciiHexDigit)) {
        quorla::domain::throwDataCorrupted(nlohmann::json(digestMember),
                                           "Invalid fingerprint digest.");
    }
    const auto& operationMember = json.at("operationId");
    // An empty id is refused because retries send this same id again.
    auto operationId = operationMember.get<std::string>();
    if (operationId.empty()) {
        quorla::domain::throwDataCorrupted(nlohmann::json(operationMember),
                                           "Invalid operation ID.");
    }
    auto source = json.at("profileSource").get<quorla::app_logic::WorkspaceProfileUpdateSource>();
    return {std::move(digest), quorla::sync::LocalOperationId{std::move(operationId)},
            std::move(source)};
}

void nlohmann::adl_serializer<quorla::app_logic::StoredWorkspaceProfileUpdateAttempt>::to_json(
    nlohmann::ordered_json& json,
    const quorla::app_logic::StoredWorkspaceProfileUpdateAttempt& attempt) {
    json = nlohmann::ordered_json::object();
    json["fingerprintDigest"] = attempt.fingerprintDigest;
    // The id is written as its bare text, which is what decoding reads back.
    json["operationId"] = attempt.operationId.value;
    json["profileSource"] = attempt.profileSource;
}
