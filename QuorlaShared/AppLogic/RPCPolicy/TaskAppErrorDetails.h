// Reading the contract's own error details out of the details of a failed call.
#pragma once

#include <vector>

namespace google::protobuf {
class Any;
}

namespace taskapp::v1 {
class TaskAppErrorDetail;
}

namespace quorla::app_logic::TaskAppErrorDetails {

// The TaskAppErrorDetail values among `details`, in their order. A detail counts when its type
// URL, after the last "/" (all of it when it has none), is "taskapp.v1.TaskAppErrorDetail" and its
// bytes decode with the default limits; any other detail is skipped.
[[nodiscard]] std::vector<taskapp::v1::TaskAppErrorDetail> unpack(
    const std::vector<google::protobuf::Any>& details);

}  // namespace quorla::app_logic::TaskAppErrorDetails
