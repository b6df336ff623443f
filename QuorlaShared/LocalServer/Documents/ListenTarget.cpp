/*
 * Reads a wire target into one of two forms, a sorted set of document paths or a single collection
 * query, and answers questions of coverage, access and paging from it. A null `query_` marks the
 * form with named documents, and the later methods branch on that. While reading, the governing
 * workspaces are gathered too, so a caller can tell whose membership the access depends on. Paging
 * runs over SQL for a query and over the path set for named documents, but hands back the same
 * kind of continuation name for both.
 */
#include "LocalServer/Documents/ListenTarget.h"

#include <stdexcept>

#include "LocalServer/Documents/DatabaseNames.h"
#include "LocalServer/Documents/ReadAccess.h"
#include "LocalServer/Documents/UnknownFields.h"
#include "LocalServer/Store/ServerStore.h"
#include "google/firestore/v1/firestore.pb.h"

namespace quorla::local_server {

std::expected<ListenTarget, RpcStatus> ListenTarget::read(
    const google::firestore::v1::Target& target, const DatabaseNames& names) {
    if (hasUnknownFields(target)) {
        return std::unexpected(
            RpcStatus{.code = rpc_code::kUnimplemented,
                      .message = "The target asks for what this server does not read.",
                      .details = {}});
    }
    ListenTarget result;
    result.targetId_ = target.target_id();
    if (target.has_documents()) {
        for (const auto& name : target.documents().documents()) {
            const auto path = names.documentPathOf(name);
            if (!path) {
                return std::unexpected(
                    RpcStatus{.code = rpc_code::kInvalidArgument,
                              .message = "The target names no document of this database.",
                              .details = {}});
            }
            // The set drops a name given twice and keeps the paths sorted, which the paging by
            // upper_bound relies on. mayRead dereferences the parse of these texts unchecked, so
            // nothing but the text of a resolved path may go in here.
            result.documents_.insert(path->text());
            if (auto workspace = governingWorkspace(*path)) {
                result.workspaces_.insert(std::move(*workspace));
            }
        }
        return result;
    }
    if (!target.has_query() || !target.query().has_structured_query()) {
        return std::unexpected(RpcStatus{.code = rpc_code::kInvalidArgument,
                                         .message = "The target names nothing.",
                                         .details = {}});
    }
    auto query =
        readCollectionQuery(target.query().structured_query(), target.query().parent(), names);
    if (!query) {
        return std::unexpected(query.error());
    }
    if (query->limit) {
        return std::unexpected(RpcStatus{.code = rpc_code::kUnimplemented,
                                         .message = "This server listens to no limited query.",
                                         .details = {}});
    }
    // The collection has to be looked at before the query is moved away below. A collection
    // without a governing workspace adds nothing here, and mayQueryCollection refuses it later.
    if (auto workspace = governingWorkspace(query->collection)) {
        result.workspaces_.insert(std::move(*workspace));
    }
    // Copies of the target share this one query, which is const so that none of them can change it
    // for the others.
    result.query_ = std::make_shared<const CollectionQuery>(std::move(*query));
    return result;
}

bool ListenTarget::covers(std::string_view path) const {
    if (!query_) {
        return documents_.contains(std::string(path));
    }
    // Parent and collection must both match exactly: a query on "tasks" under "workspaces/a"
    // covers "workspaces/a/tasks/t" but nothing nested deeper. The query's conditions play no part
    // here, as holds() judges those with the document at hand.
    const auto place = parseDocumentPath(path);
    return place && place->parent == query_->collection.parent &&
           place->collection == query_->collection.collection;
}

bool ListenTarget::holds(const StoredDocument& document) const {
    return query_ ? matchesQuery(*query_, document) : documents_.contains(document.path);
}

bool ListenTarget::mayRead(const StoreReader& reader, std::string_view uid) const {
    if (query_) {
        return mayQueryCollection(reader, uid, query_->collection);
    }
    // One unreadable document refuses the whole target. With no names the loop does not run and
    // the answer is true, for a target that holds nothing.
    for (const auto& path : documents_) {
        if (!mayReadDocument(reader, uid, *parseDocumentPath(path))) {
            return false;
        }
    }
    return true;
}

// The `limit` has to be at least 1, since a page of none could not move on. The name returned is
// that of the last row or path handled, including the one `onRow` answered false for, so the next
// page does not repeat it.
std::optional<std::string> ListenTarget::forEachDocumentRowAfter(
    const StoreReader& reader, const std::optional<std::string>& afterName, std::int32_t limit,
    const std::function<bool(StoredDocumentRow&&)>& onRow) const {
    std::optional<std::string> last;
    bool more = true;
    if (query_) {
        const auto selection = pageSelectionOf(*query_, afterName, limit);
        const auto selected = reader.forEachDocumentRow(selection.sql, selection.arguments,
                                                        [&](StoredDocumentRow&& row) {
                                                            // Rows that still arrive after a stop are passed
                                                            // over, which leaves `last` at the row that stopped
                                                            // the page. The path is copied before the row is
                                                            // moved into the callback.
                                                            if (more) {
                                                                last = row.path;
                                                                more = onRow(std::move(row));
                                                            }
                                                        });
        // A page that is not full is the final one: 40 rows selected with a limit of 100 end the
        // listing. Exactly 100 give a name to go on after, and the next page may then select none
        // and end it.
        if (more && selected < static_cast<std::size_t>(limit)) {
            return std::nullopt;
        }
        if (!last) {
            throw std::runtime_error("not one document row of a page reads");
        }
        return last;
    }
    // The search is for the first path strictly greater, so `afterName` itself need not be in the
    // set.
    auto next = afterName ? documents_.upper_bound(*afterName) : documents_.begin();
    for (std::int32_t count = 0; next != documents_.end() && count < limit && more;
         ++next, ++count) {
        // Set before the lookup, because a name without a row also uses up a place in the page.
        // With a, b and c named, b absent and a limit of 2, the first page delivers a and answers
        // "b", and the second begins at c.
        last = *next;
        if (auto row = reader.documentRow(*next)) {
            more = onRow(std::move(*row));
        }
    }
    return next == documents_.end() ? std::nullopt : last;
}

}  // namespace quorla::local_server
