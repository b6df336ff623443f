// Shared files made the AI input of a share: images as photos, PDF files as their first pages.
#pragma once

#include <vector>

#include <QCoro/QCoroTask>

#include "Files/ShareItemProvider.h"
#include "QuorlaShare/Session/ShareAIInput.h"

namespace quorla::share {

// Main thread; decoding, rendering and encoding run on the pool. The items are loaded as the
// share input loader reads them; all images give mode photo, one JPEG per image and their count;
// all PDF files give mode file, their first pages (10 in all at most) and the pages of all of
// them; a text gives itself. Throws files::ShareTaskInputError (`unsupported` for a mixture or a
// link, `unreadable` for a file that does not decode or render).
[[nodiscard]] QCoro::Task<ShareAIInput> loadShareAIInput(
    std::vector<files::ShareExtensionItem> items);

}  // namespace quorla::share
