// The share tool's AI input: the page images of shared PDFs, reduced JPEGs of shared pictures or
// the text of shared texts, chosen from the kinds of all shared attachments together.
#pragma once

#include <cstdint>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/AIExtraction/AIExtractionMode.h"
#include "Files/ShareItemProvider.h"
#include "RPCContract/AI/AIExtractionInput.h"

namespace quorla::ui {

struct AIExtractionSharedInput {
    rpc_contract::AIExtractionInput input;
    app_logic::AIExtractionMode mode = app_logic::AIExtractionMode::text;
    // PDFs: the pages of all of them; pictures: every shared picture, those beyond the ten loaded
    // too; text: 1.
    std::int64_t sourceCount = 0;

    bool operator==(const AIExtractionSharedInput&) const = default;
};

// `unsupported`: no one kind covers every attachment (or nothing was shared); `unreadable`: an
// attachment of the chosen kind gave nothing usable.
enum class AIExtractionShareInputError { unsupported, unreadable };

namespace AIExtractionShareInputLoader {

// Pictures loaded, and PDF page images in all, per share.
inline constexpr std::size_t kImageLimit = 10;
inline constexpr std::int64_t kLongestImageEdge = 1568;

// The first rule that holds: every attachment a PDF, every one a picture, every one a text, no
// attachment at all (the items' content texts); else unsupported. Attachments load one after
// another and the first failure ends the load, nothing partial kept. No limit of the workspace,
// no length limit and no trimming here. Rendering, reduction and decoding run off the main
// thread. Throws AIExtractionShareInputError only. Main thread.
[[nodiscard]] QCoro::Task<AIExtractionSharedInput> load(
    std::vector<files::ShareExtensionItem> items);

}  // namespace AIExtractionShareInputLoader
}  // namespace quorla::ui
