#include "LocalServer/Documents/ListenOpening.h"

#include <exception>
#include <set>

#include "LocalServer/Documents/DatabaseNames.h"
#include "LocalServer/Documents/DocumentCalls.h"
#include "LocalServer/Documents/DocumentValues.h"
#include "LocalServer/Documents/ListenResponses.h"
#include "LocalServer/Documents/ListenTarget.h"
#include "LocalServer/Documents/ResumeToken.h"
#include "LocalServer/Store/ServerClock.h"
#include "LocalServer/Store/ServerStore.h"

namespace quorla::local_server {

namespace firestore_v1 = google::firestore::v1;

// What one read of the store found, before it is converted.
struct ListenOpening::Read {
    bool allowed = true;
    bool fellBehind = false;
    std::int64_t sequence = 0;
    std::int64_t lastStamp = 0;
    std::vector<Found> found;
    std::size_t bytes = 0;
    bool last = false;

    [[nodiscard]] bool full() const { return bytes >= kPageBytes; }
};

ListenOpening::ListenOpening(const ListenTarget& target, std::string resumeToken)
    : target_(target), resumeToken_(std::move(resumeToken)) {}

bool ListenOpening::passed(const std::string& path) const {
    return targetRead_ || (readThrough_ && path <= *readThrough_);
}

void ListenOpening::readOnce(const ServerStore& store, const std::string& uid, Read& read) {
    store.readDocuments([&](const StoreReader& reader) {
        read.allowed = target_.mayRead(reader, uid);
        if (!read.allowed) {
            return;
        }
        read.sequence = reader.lastSequence();
        read.lastStamp = reader.lastStamp();
        if (!started_) {
            const auto since = resumeToken_.empty()
                                   ? std::nullopt
                                   : decodeResumeToken(resumeToken_, store.storeId());
            resumes_ = since && *since >= reader.prunedThrough() && *since <= read.sequence;
            // A resumed answer holds what the client has up to its token: only the log is
            // walked. A full one holds the target as it is now, read by name.
            logPosition_ = resumes_ ? *since : read.sequence;
            targetRead_ = resumes_;
        } else if (logPosition_ < reader.prunedThrough()) {
            read.fellBehind = true;
            return;
        }
        const auto entries = reader.changesAfter(logPosition_, kPageLogEntries);
        // A document deleted, made again and deleted again within the walk is gone once.
        std::set<std::string> gone;
        for (const auto& entry : entries) {
            if (read.full()) {
                return;
            }
            logPosition_ = entry.sequence;
            // A document the target's reading has not reached yet is read there as it is then.
            if (!target_.covers(entry.path) || !passed(entry.path)) {
                continue;
            }
            auto row = reader.documentRow(entry.path);
            // Given at its last entry (the row's own) only: later ones come later in the walk.
            if (row && row->changeSequence == entry.sequence) {
                read.bytes += row->body.size();
                read.found.push_back({.path = entry.path, .row = std::move(row)});
            } else if (!row && entry.deleted && gone.insert(entry.path).second) {
                read.found.push_back({.path = entry.path, .row = std::nullopt});
            }
        }
        if (static_cast<std::int64_t>(entries.size()) == kPageLogEntries) {
            return;
        }
        logPosition_ = read.sequence;
        if (!targetRead_) {
            const auto after = target_.forEachDocumentRowAfter(
                reader, readThrough_, kPageDocuments, [&](StoredDocumentRow&& row) {
                    read.bytes += row.body.size();
                    auto path = row.path;
                    read.found.push_back(
                        {.path = std::move(path), .row = std::move(row), .fromTarget = true});
                    return !read.full();
                });
            if (after) {
                readThrough_ = after;
            } else {
                targetRead_ = true;
            }
        }
        read.last = targetRead_;
    });
}

ListenOpening::Page ListenOpening::next(const ServerStore& store, const DatabaseNames& names,
                                        const ServerClock& clock, const std::string& uid) {
    Page page;
    const auto id = target_.targetId();
    // A read that finds nothing to send and is not the last (the log walked past other
    // collections' changes) is followed by the next at once.
    while (true) {
        Read read;
        try {
            readOnce(store, uid, read);
        } catch (const std::exception&) {
            page.refusal = storeUnreadable();
            return page;
        }
        if (!read.allowed) {
            page.refusal = RpcStatus{.code = rpc_code::kPermissionDenied,
                                     .message = "The caller may not read this target.",
                                     .details = {}};
            return page;
        }
        if (read.fellBehind) {
            page.refusal = RpcStatus{.code = rpc_code::kResourceExhausted,
                                     .message =
                                         "The listener fell behind the change log while "
                                         "it opened; listen again.",
                                     .details = {}};
            return page;
        }
        if (!started_) {
            started_ = true;
            page.responses.push_back(targetChange(firestore_v1::TargetChange::ADD, id));
            if (!resumes_ && !resumeToken_.empty()) {
                page.responses.push_back(targetChange(firestore_v1::TargetChange::RESET, id));
            }
        }
        for (auto& [path, row, fromTarget] : read.found) {
            const auto document = row ? decodeStoredDocument(std::move(*row)) : std::nullopt;
            // The target's own rows are what it selects; a change names a document that may have
            // left it since.
            if (document && (fromTarget || target_.holds(*document))) {
                firestore_v1::Document wire;
                writeProtoDocument(*document, names.documentName(path), wire);
                page.responses.push_back(documentChange(std::move(wire), id));
            } else if (!fromTarget) {
                page.responses.push_back(documentGone(names.documentName(path), !document, id));
            }
        }
        if (read.last) {
            const auto token = encodeResumeToken(store.storeId(), read.sequence);
            auto current = targetChange(firestore_v1::TargetChange::CURRENT, id);
            current.mutable_target_change()->set_resume_token(token);
            page.responses.push_back(std::move(current));
            page.responses.push_back(consistentPoint(
                read.lastStamp > 0 ? read.lastStamp : clock.nowMicroseconds(), token));
            page.consistentAt = read.sequence;
            return page;
        }
        if (!page.responses.empty()) {
            return page;
        }
    }
}

}  // namespace quorla::local_server
