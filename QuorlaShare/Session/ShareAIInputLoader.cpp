/*
 * Turns shared items into one AI input. The items are first loaded as an ordinary share input; a
 * text is passed on as it is, while files go to the thread pool, where they become JPEG images
 * with a count of their sources. That count can exceed the number of images, which is how later
 * steps can tell that pages were left out. One bad file fails the whole load, with no partial
 * result.
 */
#include "QuorlaShare/Session/ShareAIInputLoader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <QByteArray>
#include <QImage>
#include <QTemporaryFile>

#include "AppLogic/ShareExtraction/ShareTaskInput.h"
#include "Files/ShareTaskInputError.h"
#include "Files/ShareTaskInputLoader.h"
#include "RPCContract/AI/AIExtractionInput.h"
#include "Runtime/Offload.h"
#include "UI/AIExtraction/AIExtractionImageProcessor.h"

namespace quorla::share {
namespace {

using files::ShareTaskInputError;

// Blocking: on the pool.
ShareAIInput shareAIInputOfFiles(const std::vector<app_logic::ShareTaskFile>& files) {
    // all_of is true for an empty list, so without the empty check no files at all would pass as
    // images.
    const bool images = !files.empty() && std::ranges::all_of(files, [](const auto& file) {
        return file.mimeType.starts_with("image/");
    });
    const bool pdfs = !files.empty() && std::ranges::all_of(files, [](const auto& file) {
        return file.mimeType == "application/pdf";
    });
    if (!images && !pdfs) {
        throw ShareTaskInputError::unsupported;
    }
    rpc_contract::AIExtractionImages prepared;
    std::int64_t sources = 0;
    for (const app_logic::ShareTaskFile& file : files) {
        const QByteArray data = QByteArray::fromStdString(file.data);
        if (images) {
            const std::optional<std::string> jpeg =
                ui::AIExtractionImageProcessor::jpeg(QImage::fromData(data));
            if (!jpeg) {
                throw ShareTaskInputError::unreadable;
            }
            prepared.jpegImages.push_back(*jpeg);
            ++sources;
            continue;
        }
        // The renderer reads a file.
        QTemporaryFile copy;
        // The flush matters because the renderer opens the copy by name and would miss bytes still
        // in the buffer. The copy is removed at the end of each turn of the loop.
        if (!copy.open() || copy.write(data) != data.size() || !copy.flush()) {
            throw ShareTaskInputError::unreadable;
        }
        // With 7 images present and a limit of 10, the next PDF may give 3. At 10 the room is 0,
        // but one page is still requested to learn the page count; the size check below then drops
        // that page.
        const std::int64_t room = static_cast<std::int64_t>(rpc_contract::kMaxAIExtractionImages) -
                                  static_cast<std::int64_t>(prepared.jpegImages.size());
        const auto pages =
            ui::AIExtractionImageProcessor::pdf(copy.fileName(), std::max<std::int64_t>(room, 1));
        if (!pages) {
            throw ShareTaskInputError::unreadable;
        }
        for (const std::string& page : pages->images) {
            if (prepared.jpegImages.size() < rpc_contract::kMaxAIExtractionImages) {
                prepared.jpegImages.push_back(page);
            }
        }
        // Pages beyond the limit count as well: PDFs of 12 and 5 pages give 10 images and a count
        // of 17.
        sources += pages->pageCount;
    }
    prepared.source = images ? rpc_contract::AIExtractionImageSource::photo
                             : rpc_contract::AIExtractionImageSource::file;
    return {.input = std::move(prepared),
            .mode = images ? app_logic::AIExtractionMode::photo : app_logic::AIExtractionMode::file,
            .sourceCount = sources};
}

}  // namespace

QCoro::Task<ShareAIInput> loadShareAIInput(std::vector<files::ShareExtensionItem> items) {
    auto loading = files::ShareTaskInputLoader::load(
        std::move(items),
        [](std::string) -> QCoro::Task<std::optional<std::string>> { co_return std::nullopt; });
    const app_logic::ShareTaskInput shared = co_await std::move(loading);
    if (const auto* text = std::get_if<app_logic::ShareTaskInput::Text>(&shared.content)) {
        co_return ShareAIInput{.input = rpc_contract::AIExtractionText{text->text},
                               .mode = app_logic::AIExtractionMode::text,
                               .sourceCount = 1};
    }
    const auto* files = std::get_if<app_logic::ShareTaskInput::Files>(&shared.content);
    if (files == nullptr) {
        throw ShareTaskInputError::unsupported;
    }
    // The files are copied into the closure, so the pool works on its own data.
    auto preparing = [given = files->files] { return shareAIInputOfFiles(given); };
    co_return co_await runtime::offload(std::move(preparing));
}

}  // namespace quorla::share
