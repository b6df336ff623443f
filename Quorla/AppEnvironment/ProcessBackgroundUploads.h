// The application's background uploads of AI extractions: each upload is handed to an uploader
// process that outlives the application.
#pragma once

#include <filesystem>
#include <memory>

namespace quorla::rpc {
class BackgroundAIExtractionSessions;
}

namespace quorla::app {

// The process's one registry, made on the first call over the group containers under
// `containersRoot` (later calls return it and ignore theirs), with the uploader
// "quorla-upload" installed beside the running program. Main thread only.
[[nodiscard]] std::shared_ptr<rpc::BackgroundAIExtractionSessions> processBackgroundUploads(
    const std::filesystem::path& containersRoot);

}  // namespace quorla::app
