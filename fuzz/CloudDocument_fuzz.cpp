// The cloud document readers: any body either fails to parse or parses to a value that its writer
// writes and that, kept as tagged text and read back, parses equal.
//
// Input: one byte choosing the reader (task, list, task comments, membership, workspace, user,
// invitation preview, user configuration), then the body's tagged raw document text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <expected>
#include <string>
#include <string_view>
#include <type_traits>

#include "FirestoreContract/Documents/InvitationPreviewDocument.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/MembershipDocument.h"
#include "FirestoreContract/Documents/TaskCommentsDocument.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/UserConfig/UserConfigDocument.h"

namespace {

using namespace quorla::firestore;
using quorla::domain::TaskId;
using quorla::domain::WorkspaceId;

using Written = std::expected<FirestoreMap, FirestoreTimestampError>;

const WorkspaceId kWorkspace{"workspace-1"};
const std::string kInvitation(64, 'a');

// What a parse compares: the whole value, or for a workspace all but the ledger, which the writer
// leaves out, with its members in key order: the members keep the order of their map, and the
// stored text lists a map's keys sorted, so a body whose members came unsorted reads back sorted.
template <class Parsed>
Parsed comparable(Parsed parsed) {
    if constexpr (std::is_same_v<Parsed, ParsedWorkspaceDocument>) {
        parsed.attachmentCacheEvictionLedger.reset();
        std::ranges::sort(
            parsed.entity.workspace.memberships, {},
            [](const auto& membership) -> const std::string& { return membership.userId.value; });
    }
    return parsed;
}

template <class Parse, class Write>
void checkDocument(const FirestoreMap& body, Parse parse, Write write) {
    const auto parsed = parse(body);
    if (!parsed) {
        return;
    }
    const Written written = write(*parsed);
    if (!written) {
        std::abort();
    }
    const auto text = encodeFirestoreRawDocument(*written);
    if (!text) {
        std::abort();
    }
    const auto kept = decodeFirestoreRawDocument(*text);
    if (!kept) {
        std::abort();
    }
    const auto again = parse(*kept);
    if (!again || comparable(*again) != comparable(*parsed)) {
        std::abort();
    }
}

void checkReader(std::uint8_t reader, const FirestoreMap& body) {
    switch (reader % 8) {
        case 0:
            checkDocument(
                body, [](const auto& map) { return parseTaskDocument(kWorkspace, "task-1", map); },
                [](const auto& parsed) {
                    return serializeTaskDocument(parsed.entity, parsed.createdAt, parsed.updatedAt,
                                                 parsed.placementRevision);
                });
            break;
        case 1:
            checkDocument(
                body, [](const auto& map) { return parseListDocument(kWorkspace, "list-1", map); },
                [](const auto& parsed) {
                    return Written(serializeListDocument(parsed.entity, parsed.createdAt,
                                                         parsed.updatedAt,
                                                         parsed.placementRevision));
                });
            break;
        case 2:
            checkDocument(
                body,
                [](const auto& map) {
                    return parseTaskCommentsDocument(kWorkspace, TaskId{"task-1"}, map);
                },
                [](const auto& parsed) {
                    return serializeTaskCommentsDocument(parsed.entity, parsed.createdAt,
                                                         parsed.updatedAt);
                });
            break;
        case 3:
            checkDocument(
                body,
                [](const auto& map) { return parseMembershipDocument(kWorkspace, "user-1", map); },
                [](const auto& parsed) { return serializeMembershipDocument(parsed); });
            break;
        case 4:
            checkDocument(
                body, [](const auto& map) { return parseWorkspaceDocument("workspace-1", map); },
                [](const auto& parsed) {
                    return serializeWorkspaceDocument(parsed.entity, parsed.createdAt,
                                                      parsed.updatedAt);
                });
            break;
        case 5:
            checkDocument(
                body, [](const auto& map) { return parseUserDocument("user-1", map); },
                [](const auto& parsed) {
                    return Written(
                        serializeUserDocument(parsed.entity, parsed.createdAt, parsed.updatedAt));
                });
            break;
        case 6:
            checkDocument(
                body,
                [](const auto& map) { return parseInvitationPreviewDocument(kInvitation, map); },
                [](const auto& parsed) { return serializeInvitationPreviewDocument(parsed); });
            break;
        default:
            checkDocument(
                body, [](const auto& map) { return parseUserConfigDocument("user-1", map); },
                [](const auto& parsed) {
                    return serializeUserConfigDocument(parsed.entity, parsed.createdAt,
                                                       parsed.updatedAt);
                });
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto body = decodeFirestoreRawDocument(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (body) {
        checkReader(data[0], *body);
    }
    return 0;
}
