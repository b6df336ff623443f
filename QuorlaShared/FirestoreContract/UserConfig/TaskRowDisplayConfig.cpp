/*
 * Turns loosely formed lists of item names into a complete display order and a canonical hidden
 * list, and writes both back out. Document values and JSON share one path: the JSON decoder first
 * makes a document value, the reader pulls out the string elements, and fromRawNames normalises
 * them. Because every public way to build a config ends in fromRawNames, bad names or elements are
 * dropped there or before it, and only a value that cannot be viewed as a map is refused.
 */
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::firestore {
namespace {

bool listsItem(std::span<const TaskRowDisplayItem> items, TaskRowDisplayItem item) {
    return std::ranges::find(items, item) != items.end();
}

// Items whose raw names are known, in the given order.
std::vector<TaskRowDisplayItem> knownItems(std::span<const std::string> rawNames) {
    std::vector<TaskRowDisplayItem> items;
    for (const std::string& rawName : rawNames) {
        if (auto item = domain::fromRawValue<TaskRowDisplayItem>(rawName)) {
            items.push_back(*item);
        }
    }
    return items;
}

// Completes a list of known items into a full display order: the first of each item stays, and
// each missing one goes to its default position, or to the end of a list still shorter than that.
std::vector<TaskRowDisplayItem> completedOrder(std::span<const TaskRowDisplayItem> candidates) {
    std::vector<TaskRowDisplayItem> order;
    for (TaskRowDisplayItem item : candidates) {
        if (!listsItem(order, item)) {
            order.push_back(item);
        }
    }
    // Going upward matters: when a position is reached, the items of all lower positions are
    // already listed, so the list is at least that long and the insertion point is never past the
    // end. For example, [comments, assignee] gains dueDate at 1, recurrence at 2, description at 3
    // and subtask at 4, each pushing assignee back, and then attachments at the end: comments,
    // dueDate, recurrence, description, subtask, assignee, attachments.
    for (std::size_t position = 0; position < kAllTaskRowDisplayItems.size(); ++position) {
        const TaskRowDisplayItem item = kAllTaskRowDisplayItems[position];
        if (!listsItem(order, item)) {
            order.insert(
                order.begin() + static_cast<std::ptrdiff_t>(std::min(position, order.size())),
                item);
        }
    }
    return order;
}

std::vector<TaskRowDisplayItem> canonicalHiddenItems(std::span<const TaskRowDisplayItem> hidden) {
    std::vector<TaskRowDisplayItem> items;
    // The filter walks the full item list rather than `hidden`, which both removes repeats and
    // fixes the order: [comments, dueDate, comments] becomes [dueDate, comments]. Configs that
    // hide the same items therefore compare equal in this list however the input was arranged.
    std::ranges::copy_if(kAllTaskRowDisplayItems, std::back_inserter(items),
                         [hidden](TaskRowDisplayItem item) { return listsItem(hidden, item); });
    return items;
}

FirestoreValue rawNamesArray(std::span<const TaskRowDisplayItem> items) {
    FirestoreArray names;
    for (TaskRowDisplayItem item : items) {
        names.push_back(FirestoreValue{std::string(domain::toRawValue(item))});
    }
    return FirestoreValue{std::move(names)};
}

// The string elements of the member when it is an array; nothing otherwise.
std::vector<std::string> stringElements(const FirestoreMap& map, std::string_view key) {
    std::vector<std::string> texts;
    const FirestoreValue* member = map.find(key);
    const auto* array = member == nullptr ? nullptr : member->getIf<FirestoreArray>();
    if (array != nullptr) {
        for (const FirestoreValue& element : *array) {
            // An element of another case is skipped without failing the list, so ["comments", 3,
            // "dueDate"] yields two texts.
            if (const auto* text = element.getIf<std::string>()) {
                texts.push_back(*text);
            }
        }
    }
    return texts;
}

std::vector<std::string> rawNamesOf(std::span<const TaskRowDisplayItem> items) {
    std::vector<std::string> names;
    for (TaskRowDisplayItem item : items) {
        names.emplace_back(domain::toRawValue(item));
    }
    return names;
}

}  // namespace

TaskRowDisplayConfig TaskRowDisplayConfig::fromRawNames(
    std::span<const std::string> rawOrder, std::span<const std::string> rawHiddenItems) {
    // The tagged constructor stores its lists as given, so the two calls here are what establish
    // the class invariant. Hidden items are not taken out of the order.
    return TaskRowDisplayConfig(Normalised{}, completedOrder(knownItems(rawOrder)),
                                canonicalHiddenItems(knownItems(rawHiddenItems)));
}

TaskRowDisplayConfig TaskRowDisplayConfig::defaultValue() {
    // With no candidates, each item is inserted at its own default position, which is the end of
    // the list at that moment.
    return fromRawNames({}, {});
}

// Going through the raw names drops a value that is no case, as the raw-name path would.
TaskRowDisplayConfig::TaskRowDisplayConfig(std::span<const TaskRowDisplayItem> order,
                                           std::span<const TaskRowDisplayItem> hiddenItems)
    : TaskRowDisplayConfig(fromRawNames(rawNamesOf(order), rawNamesOf(hiddenItems))) {}

FirestoreValue TaskRowDisplayConfig::firestoreValue() const {
    return FirestoreValue{FirestoreMap{
        {"order", rawNamesArray(order_)},
        {"hiddenItems", rawNamesArray(hiddenItems_)},
    }};
}

std::optional<TaskRowDisplayConfig> readTaskRowDisplayConfig(const FirestoreValue* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    const auto map = firestoreMapValue(*value);
    if (!map) {
        return std::nullopt;
    }
    // stringElements copies the texts, and both temporary vectors live until fromRawNames returns,
    // so the spans over them stay valid during the call.
    return TaskRowDisplayConfig::fromRawNames(stringElements(*map, "order"),
                                              stringElements(*map, "hiddenItems"));
}

}  // namespace quorla::firestore

quorla::firestore::TaskRowDisplayConfig nlohmann::adl_serializer<
    quorla::firestore::TaskRowDisplayConfig>::from_json(const nlohmann::json& json) {
    // Reading through the document value gives JSON the same leniency as documents: unknown names
    // and elements that are not strings are dropped, and a missing list counts as empty.
    const auto value = json.get<quorla::firestore::FirestoreValue>();
    auto config = quorla::firestore::readTaskRowDisplayConfig(&value);
    if (!config) {
        quorla::domain::throwDataCorrupted(json, "Task row display must be a map.");
    }
    return std::move(*config);
}

void nlohmann::adl_serializer<quorla::firestore::TaskRowDisplayConfig>::to_json(
    nlohmann::ordered_json& json, const quorla::firestore::TaskRowDisplayConfig& config) {
    // An ordered object keeps insertion order, so the sequence of these assignments is the key
    // order written.
    json = nlohmann::ordered_json::object();
    json["order"] = config.order();
    json["hiddenItems"] = config.hiddenItems();
}
