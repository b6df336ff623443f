// Which meta items a task row shows and in which order: a value that every constructor
// normalises, so it always lists each item exactly once.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayItem.h"

namespace quorla::firestore {

// `order` holds every item exactly once; `hiddenItems` each at most once, in `allCases` order, and
// hidden items stay in `order`. Equal when both lists are equal element by element. Not hashable.
class TaskRowDisplayConfig {
public:
    // Normalises raw names: unknown names and repeats (the first wins) are dropped, then each
    // missing item is inserted at min(its default position, current length), in `allCases` order.
    // Hidden items are the items named anywhere in `rawHiddenItems`. Never fails.
    static TaskRowDisplayConfig fromRawNames(std::span<const std::string> rawOrder,
                                             std::span<const std::string> rawHiddenItems);
    // Every item in `allCases` order, none hidden.
    static TaskRowDisplayConfig defaultValue();

    // The same normalisation over items given by case; a value that is no case is dropped.
    TaskRowDisplayConfig(std::span<const TaskRowDisplayItem> order,
                         std::span<const TaskRowDisplayItem> hiddenItems);

    const std::vector<TaskRowDisplayItem>& order() const { return order_; }
    const std::vector<TaskRowDisplayItem>& hiddenItems() const { return hiddenItems_; }

    // The document map {"order": [raw names], "hiddenItems": [raw names]}, in that order.
    FirestoreValue firestoreValue() const;

    bool operator==(const TaskRowDisplayConfig&) const = default;

private:
    // Marks the constructor that takes lists already normalised.
    struct Normalised {};
    TaskRowDisplayConfig(Normalised, std::vector<TaskRowDisplayItem> order,
                         std::vector<TaskRowDisplayItem> hiddenItems)
        : order_(std::move(order)), hiddenItems_(std::move(hiddenItems)) {}

    std::vector<TaskRowDisplayItem> order_;
    std::vector<TaskRowDisplayItem> hiddenItems_;
};

// The configuration of a document member: none when absent or without a map view (a timestamp's
// map view reads as the default). "order" and "hiddenItems" contribute their string elements when
// they are arrays, nothing otherwise; the rest is normalised.
[[nodiscard]] std::optional<TaskRowDisplayConfig> readTaskRowDisplayConfig(
    const FirestoreValue* value);

}  // namespace quorla::firestore

// Coded as {"order": [...], "hiddenItems": [...]} in that order, both always written. Decoding
// reads the coded value as a document value and normalises it; a value that is not an object
// throws the JSON library's other_error (data corrupted) "Task row display must be a map.". A
// serializer rather than from_json, since a normalised value has no default to decode into.
template <>
struct nlohmann::adl_serializer<quorla::firestore::TaskRowDisplayConfig> {
    static quorla::firestore::TaskRowDisplayConfig from_json(const nlohmann::json& json);
    static void to_json(nlohmann::ordered_json& json,
                        const quorla::firestore::TaskRowDisplayConfig& config);
};
