/*
 * Writes and reads the answer to a request, where the name of a single member tells which result
 * it is. The variant's index selects that name when writing, and the position of the name found
 * selects the case when reading, so the key table and the variant must keep the same order.
 * Reading a result by itself is strict and throws, while reading a receipt absorbs a bad result
 * but not a bad id.
 */
#include "AppLogic/Watch/WatchTaskMutationReceipt.h"

#include <array>
#include <optional>

#include "AppLogic/Watch/WatchJsonText.h"
#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {
namespace {

using WatchResult = WatchTaskMutationResult;

// The member name of each case, in the variant's order.
constexpr std::array<std::string_view, 7> kWatchResultKeys{
    "applied", "split", "noCandidates", "monthlyLimit", "unavailable", "requiresAccount", "failed"};

// Takes a position in `kWatchResultKeys`. Position 1, split, has no branch because it needs a
// count and the caller deals with it first; 6 and anything unlisted become failed, so a new case
// without payload needs its own branch here.
WatchResult watchResultWithoutPayload(std::size_t index) {
    switch (index) {
        case 0:
            return {WatchResult::Applied{}};
        case 2:
            return {WatchResult::NoCandidates{}};
        case 3:
            return {WatchResult::MonthlyLimit{}};
        case 4:
            return {WatchResult::Unavailable{}};
        case 5:
            return {WatchResult::RequiresAccount{}};
        default:
            return {WatchResult::Failed{}};
    }
}

void appendWatchResult(std::string& out, const WatchResult& result) {
    WatchJsonObject object(out);
    // For a split into 3 tasks the index is 1, the key is "split" and the text becomes
    // {"split":{"count":3}}. The other cases leave the inner object empty, but it is still written
    // since the reader insists on an object.
    std::string& value = object.member(kWatchResultKeys[result.value.index()]);
    WatchJsonObject payload(value);
    if (const auto* split = std::get_if<WatchResult::Split>(&result.value)) {
        payload.integer("count", split->count);
    }
    // The inner object shares the outer one's string, so it must be closed first.
    payload.close();
    object.close();
}

}  // namespace

std::string encodeWatchTaskMutationResult(const WatchTaskMutationResult& result) {
    std::string out;
    appendWatchResult(out, result);
    return out;
}

// Appends to whatever `out` already holds, which lets a receipt be nested in a larger message.
void appendWatchTaskMutationReceipt(std::string& out, const WatchTaskMutationReceipt& receipt) {
    WatchJsonObject object(out);
    object.uuid("id", receipt.id);
    appendWatchResult(object.member("result"), receipt.result);
    object.close();
}

std::string encodeWatchTaskMutationReceipt(const WatchTaskMutationReceipt& receipt) {
    std::string out;
    appendWatchTaskMutationReceipt(out, receipt);
    return out;
}

WatchTaskMutationResult readWatchTaskMutationResult(const nlohmann::json& json) {
    std::optional<std::size_t> found;
    std::size_t count = 0;
    for (std::size_t index = 0; index < kWatchResultKeys.size(); ++index) {
        // `contains` is false for a value that isn't an object, so an array or a string ends with
        // a count of 0 and the same error as an object without a known key.
        if (json.contains(kWatchResultKeys[index])) {
            found = index;
            ++count;
        }
    }
    // `found` holds the last match and is used only once the count is known to be 1;
    // {"applied":{},"failed":{}} counts 2 and is refused.
    if (count != 1) {
        throw nlohmann::json::type_error::create(302, "Invalid number of keys found, expected one.",
                                                 &json);
    }
    const nlohmann::json& payload = json.at(kWatchResultKeys[*found]);
    if (!payload.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + payload.type_name(), &payload);
    }
    if (kWatchResultKeys[*found] == "split") {
        return {WatchResult::Split{domain::requireInt64(payload, "count")}};
    }
    return watchResultWithoutPayload(*found);
}

WatchTaskMutationResult decodeWatchTaskMutationResult(std::string_view bytes) {
    return readWatchTaskMutationResult(parseWatchMessage(bytes));
}

WatchTaskMutationReceipt readWatchTaskMutationReceipt(const nlohmann::json& json) {
    // The id is read outside the `try`, so a receipt that can't be matched to a request throws.
    // The result starts as failed and is replaced only after a full read.
    WatchTaskMutationReceipt receipt{.id = readWatchUuid(json.at("id")),
                                     .result = {WatchResult::Failed{}}};
    if (const auto member = json.find("result"); member != json.end()) {
        try {
            receipt.result = readWatchTaskMutationResult(*member);
        } catch (const nlohmann::json::exception&) {
            // A result this reader cannot take still answers the request: as failed.
        }
    }
    return receipt;
}

WatchTaskMutationReceipt decodeWatchTaskMutationReceipt(std::string_view bytes) {
    return readWatchTaskMutationReceipt(parseWatchMessage(bytes));
}

}  // namespace quorla::app_logic
