/*
 * Deletes an account in two stages inside one store transaction: planFor first sorts the caller's
 * workspaces into those to remove and those to leave, then deleteAccountCall carries the plan out.
 * All refusals come from the planning stage, which has a reader and writes nothing, so a refusal
 * at the last workspace still leaves the earlier ones untouched.
 */
#include "LocalServer/Rules/DeleteAccount.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QLoggingCategory>

#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {
namespace {

Q_LOGGING_CATEGORY(deleteAccountLog, "quorla.local-server.delete-account")

namespace v1 = taskapp::v1;

// What the deletion does to the caller's workspaces, decided before anything is written.
struct DeletionPlan {
    // Document paths, not workspace ids.
    std::vector<std::string> removed;
    // Shared workspaces the caller leaves, with their bodies less the caller's membership.
    std::vector<std::pair<std::string, firestore::FirestoreMap>> left;
};

enum class DeletionRefusal { soleOwner, unreadable };

// The first workspace that refuses ends the planning and drops what was planned so far.
std::expected<DeletionPlan, DeletionRefusal> planFor(const StoreReader& reader,
                                                     const std::string& uid) {
    DeletionPlan plan;
    for (const auto& id : reader.workspacesOf(uid)) {
        const auto path = firestore::workspaceDocumentPath(domain::WorkspaceId{id});
        const auto stored = path ? reader.document(*path) : std::nullopt;
        // A workspace listed for the caller but without a document has nothing to remove or edit.
        if (!stored) {
            continue;
        }
        const auto parsed = firestore::parseWorkspaceDocument(id, stored->body);
        if (!parsed) {
            qCWarning(deleteAccountLog, "the workspace %s does not read; nothing is deleted",
                      path->c_str());
            return std::unexpected(DeletionRefusal::unreadable);
        }
        const auto& memberships = parsed->entity.workspace.memberships;
        // Tested before ownership: an owner with no other members loses the workspace instead of
        // being refused. all_of also holds for an empty membership list.
        const bool alone = std::ranges::all_of(
            memberships, [&](const domain::Membership& m) { return m.userId.value == uid; });
        if (alone) {
            plan.removed.push_back(*path);
            continue;
        }
        const bool owner = std::ranges::any_of(memberships, [&](const domain::Membership& m) {
            return m.userId.value == uid && m.role == domain::MembershipRole::owner;
        });
        if (owner) {
            return std::unexpected(DeletionRefusal::soleOwner);
        }
        // The stored body is edited, not rebuilt from the parsed entity, so fields the parser does
        // not carry over stay in the document.
        auto body = stored->body;
        if (const auto* members = body.find("members")) {
            if (const auto* map = members->getIf<firestore::FirestoreMap>()) {
                auto others = *map;
                others.remove(uid);
                body.set("members", firestore::FirestoreValue{std::move(others)});
            }
        }
        plan.left.emplace_back(*path, std::move(body));
    }
    return plan;
}

}  // namespace

v1::DeleteAccountResponse deleteAccountCall(const RuleCall& call, const v1::DeleteAccountRequest&) {
    v1::DeleteAccountResponse response;
    call.store.write([&](StoreWriter& writer) {
        // Drops whatever an earlier run of this callback may have left in the response.
        response.Clear();
        const auto plan = planFor(writer, call.uid);
        if (!plan) {
            if (plan.error() == DeletionRefusal::soleOwner) {
                response.mutable_rejected()->set_reason(
                    v1::DELETE_ACCOUNT_REJECTION_REASON_SOLE_OWNER_TRANSFER_REQUIRED);
            } else {
                response.mutable_retryable_failure()->set_reason(
                    v1::DELETE_ACCOUNT_RETRYABLE_FAILURE_REASON_DATA_DELETION_FAILED);
            }
            return;
        }
        for (const auto& workspace : plan->removed) {
            for (const auto& path : writer.documentPathsUnder(workspace)) {
                writer.remove(path);
            }
            writer.remove(workspace);
        }
        const auto now = timestampOfMicroseconds(writer.stamp());
        // The plan is const, so each pair is copied to let the body take its new time; all the
        // workspaces left share one stamp.
        for (auto [path, body] : plan->left) {
            body.set("updatedAt", firestore::FirestoreValue{now});
            writer.put(path, body);
        }
        const domain::UserId user{call.uid};
        for (const auto& path :
             {firestore::userDocumentPath(user), firestore::userConfigDocumentPath(user)}) {
            if (path) {
                writer.remove(*path);
            }
        }
        // Comes after the workspace steps, whose plan was found through this uid.
        writer.deleteAccount(call.uid);
        response.mutable_deleted();
    });
    return response;
}

}  // namespace quorla::local_server
