/*
 * Rebuilds a value tree with its map keys in a fixed order and then prints it, so that the order
 * in which a map was filled does not decide the column's text. The input is left unchanged; each
 * level returns a new value.
 */
#include "LocalDBModel/Projection/ProjectionJSON.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Domain/Core/InvariantError.h"
#include "Domain/Text/UnicodeText.h"
#include "FirestoreContract/FirestoreJSON.h"

namespace quorla::local_db::ProjectionConverter {

using firestore::FirestoreArray;
using firestore::FirestoreMap;
using firestore::FirestoreMapEntry;
using firestore::FirestoreTimestampValue;
using firestore::FirestoreValue;

FirestoreValue canonicalizeProjectionJSONValue(const FirestoreValue& value) {
    // The timestamp becomes a map first and goes through this function again, so its two keys are
    // sorted by the same code as any other map's.
    if (value.is<FirestoreTimestampValue>()) {
        return canonicalizeProjectionJSONValue(
            FirestoreValue{*firestore::firestoreMapValue(value)});
    }
    if (const auto* array = value.getIf<FirestoreArray>()) {
        FirestoreArray canonical;
        canonical.reserve(array->size());
        for (const FirestoreValue& element : *array) {
            canonical.push_back(canonicalizeProjectionJSONValue(element));
        }
        return FirestoreValue{std::move(canonical)};
    }
    if (const auto* map = value.getIf<FirestoreMap>()) {
        std::vector<FirestoreMapEntry> entries = map->entries();
        // Sorting pointers avoids moving whole entries about; they point into `entries`, which
        // must stay unchanged until the loop below is done.
        std::vector<const FirestoreMapEntry*> sorted;
        sorted.reserve(entries.size());
        for (const FirestoreMapEntry& entry : entries) {
            sorted.push_back(&entry);
        }
        // Differs from byte order beyond the basic plane: U+1F600 starts with the unit D83D and so
        // precedes U+FF5E, though its UTF-8 starts with F0 against EF.
        std::ranges::sort(sorted, [](const FirestoreMapEntry* a, const FirestoreMapEntry* b) {
            return domain::utf16CodeUnitsPrecede(a->first, b->first);
        });
        FirestoreMap canonical;
        for (const FirestoreMapEntry* entry : sorted) {
            canonical.set(entry->first, canonicalizeProjectionJSONValue(entry->second));
        }
        return FirestoreValue{std::move(canonical)};
    }
    return value;
}

std::string canonicalProjectionJSONText(const FirestoreValue& value) {
    auto text = firestore::jsonString(canonicalizeProjectionJSONValue(value));
    if (!text) {
        throw domain::InvariantError("a projection JSON column holds a number that is not finite");
    }
    return std::move(*text);
}

}  // namespace quorla::local_db::ProjectionConverter
