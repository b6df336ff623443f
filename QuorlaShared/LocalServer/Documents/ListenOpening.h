// The opening answer of one listener, read from the store a page at a time as the client takes
// it: a client that does not read holds one page, never the whole target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LocalServer/Store/StoredDocument.h"
#include "LocalServer/Wire/RpcStatus.h"
#include "google/firestore/v1/firestore.pb.h"

namespace quorla::local_server {

class DatabaseNames;
class ListenTarget;
class ServerClock;
class ServerStore;

// ADD; then, with a resume token of this store still in its change log, each document the target
// held or holds that changed since (the document, or its removal or deletion); with an older or
// foreign token RESET and every document the target holds; without one every document; then
// CURRENT with the resume token and a NO_CHANGE for every target with a read time: the consistent
// point. The pages are read at later and later points of the store, so the answer is the state at
// the last one: each page first walks the change log from where the one before left it, giving
// again every document already sent that changed since, and only a page that has caught up with
// the log reads further documents. So a commit after the last page's read is the caller's to give
// (a commit up to it is in the answer), no commit is missed or given twice, and no write waits.
class ListenOpening {
public:
    // Rows read for one page: at most this many documents ...
    static constexpr std::int32_t kPageDocuments = 256;
    // ... and stored bodies past these bytes end a page (after the one that crosses them).
    static constexpr std::size_t kPageBytes = 256 * 1024;
    // The change log's entries one page walks at most.
    static constexpr std::int64_t kPageLogEntries = 1024;

    // `target` outlives the opening; `resumeToken` is the request's (empty for none).
    ListenOpening(const ListenTarget& target, std::string resumeToken);

    struct Page {
        // The stream ends with it: 7 when the caller may not (or no longer) read the target, 8
        // when the change log was pruned past the point the answer had reached, 13 when the store
        // failed.
        std::optional<RpcStatus> refusal;
        // At least one, unless refused.
        std::vector<google::firestore::v1::ListenResponse> responses;
        // On the last page: the change log's point the whole answer holds.
        std::optional<std::int64_t> consistentAt;
    };

    // The next page of the answer for `uid`, each read of the store one transaction whose rows
    // are converted for the wire after it ended. Not called again after a refusal or the last
    // page.
    [[nodiscard]] Page next(const ServerStore& store, const DatabaseNames& names,
                            const ServerClock& clock, const std::string& uid);

private:
    // A row one read found, or a document the log names that is gone (no row).
    struct Found {
        std::string path;
        std::optional<StoredDocumentRow> row;
        // Read from the target's documents, not for a change the log names.
        bool fromTarget = false;
    };
    struct Read;

    // One read of the store into `read`.
    void readOnce(const ServerStore& store, const std::string& uid, Read& read);
    // Whether the document at `path` was sent (or found absent) by a page already.
    [[nodiscard]] bool passed(const std::string& path) const;

    const ListenTarget& target_;
    std::string resumeToken_;
    bool started_ = false;
    bool resumes_ = false;
    // The change log's entries up to here are in the answer.
    std::int64_t logPosition_ = 0;
    // The target's documents are read up to this name; all of them once `targetRead_`.
    std::optional<std::string> readThrough_;
    bool targetRead_ = false;
};

}  // namespace quorla::local_server
