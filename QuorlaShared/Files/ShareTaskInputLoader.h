// What another program shared into the share tool, made into one share task input: a text, one
// link with its page title, image and PDF files, or a mixture of these.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "AppLogic/ShareExtraction/ShareTaskInput.h"
#include "Files/ShareItemProvider.h"

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::files::ShareTaskInputLoader {

// From a link's absolute string to its page title, if any; main thread.
using TitleLoader =
    std::function<QCoro::Task<std::optional<std::string>>(std::string absoluteString)>;

// Seconds the built-in page title lookup may take.
inline constexpr double metadataTimeout = 10;

// The built-in lookup: fetchSharePageTitle over `network` with `metadataTimeout` on `clock`
// (the application's MonotonicClock). `network` must outlive the loads.
[[nodiscard]] TitleLoader pageTitleLoader(QPointer<QNetworkAccessManager> network,
                                          std::shared_ptr<runtime::Clock> clock);

// Main thread; providers are asked one after another, file reads and PNG encoding run on the
// pool. Content texts count only when no item has an attachment. Files are images and PDFs;
// web links (http or https with a host) are links, compared as their exact absolute strings; a
// text that is one web link after trimming is a link too, and everything else is text, joined
// by "\n". `titleLoader` is called at most once, only when exactly one link was found, and its
// answer is the result's title. Throws ShareTaskInputError only: `unsupported` for nothing
// usable, an attachment of no kind read here or a file neither image nor PDF; `unreadable` for
// anything that could not be obtained, decoded or typed.
[[nodiscard]] QCoro::Task<app_logic::ShareTaskInput> load(std::vector<ShareExtensionItem> items,
                                                          TitleLoader titleLoader);

}  // namespace quorla::files::ShareTaskInputLoader
