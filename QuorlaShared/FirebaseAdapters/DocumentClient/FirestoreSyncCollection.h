// The collections below a workspace document that the sync reads.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::firebase_adapters {

// Its raw value is the collection's name below the workspace document.
enum class FirestoreSyncCollection { lists, tasks, comments };

}  // namespace quorla::firebase_adapters

template <>
struct quorla::domain::RawValues<quorla::firebase_adapters::FirestoreSyncCollection> {
    using enum quorla::firebase_adapters::FirestoreSyncCollection;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::firebase_adapters::FirestoreSyncCollection>>({
            {lists, "lists"},
            {tasks, "tasks"},
            {comments, "comments"},
        });
};
