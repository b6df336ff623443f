// Listen-stream responses for tests of what reads them, all about documents of the collection
// "items" and target 1 unless named otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace google::firestore::v1 {
class ListenResponse;
}

namespace quorla::firebase_adapters::testing::listen_responses {

using Response = google::firestore::v1::ListenResponse;

// The document "items/<id>" changed: its "updatedAt" at `updatedAtSeconds`, its server version
// (update time) `version`, and a field "padding" when `padding` is not empty.
[[nodiscard]] Response document(const std::string& id, std::int64_t updatedAtSeconds,
                                std::int64_t version = 1, const std::string& padding = {});
// The same for another target.
[[nodiscard]] Response documentForOtherTarget(const std::string& id, std::int64_t updatedAtSeconds);
[[nodiscard]] Response deleted(const std::string& id);
[[nodiscard]] Response removed(const std::string& id);

[[nodiscard]] Response current();
[[nodiscard]] Response reset();
// The target removed, with a cause of `code` when there is one.
[[nodiscard]] Response removeTarget(std::optional<int> code);
[[nodiscard]] Response filter(std::int32_t count);

// A NO_CHANGE for every target with a read time and `resumeToken`: a consistent point.
[[nodiscard]] Response noChange(const std::string& resumeToken = "token");
// NO_CHANGEs that are no consistent point.
enum class NoChangeShape { forOurTarget, withoutReadTime };
inline constexpr NoChangeShape kForOurTarget = NoChangeShape::forOurTarget;
inline constexpr NoChangeShape kWithoutReadTime = NoChangeShape::withoutReadTime;
[[nodiscard]] Response noChange(NoChangeShape shape);

}  // namespace quorla::firebase_adapters::testing::listen_responses
