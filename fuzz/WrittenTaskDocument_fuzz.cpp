// The direct reader of a stored task's tagged text against the general decode and parse: any text
// it reads is one the general path reads as an active task equal to it, with the same bytes of
// every text the projection stores; on any other text it gives up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/Documents/WrittenTaskDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla;
    using namespace quorla::firestore;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const domain::WorkspaceId workspace{"w-1"};
    domain::Task read;
    const auto frame = readWrittenActiveTask(workspace, "t-1", text, read);
    if (!frame) {
        return 0;
    }
    const auto body = decodeFirestoreRawDocument(text);
    if (!body) {
        std::abort();
    }
    const auto general = parseTaskSyncDocument(workspace, "t-1", *body);
    if (!general) {
        std::abort();
    }
    const auto* active =
        std::get_if<ParsedFirestoreSyncDocument<domain::Task>::Active>(&general->value);
    const ParsedPlacedFirestoreEntity<domain::Task> direct{
        .createdAt = frame->createdAt,
        .entity = read,
        .updatedAt = frame->updatedAt,
        .placementRevision = frame->placementRevision};
    if (active == nullptr || !(direct == active->parsed)) {
        std::abort();
    }
    const domain::Task& parsed = active->parsed.entity;
    if (read.title.value != parsed.title.value ||
        read.attachments.size() != parsed.attachments.size()) {
        std::abort();
    }
    for (std::size_t index = 0; index < read.attachments.size(); ++index) {
        if (read.attachments[index].fileName.value != parsed.attachments[index].fileName.value) {
            std::abort();
        }
    }
    return 0;
}
