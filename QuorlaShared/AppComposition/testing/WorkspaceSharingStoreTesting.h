// Sets the sharing store's fields that only the profile-editing and invitation operations write,
// so that tests can put the store in those states.
#pragma once

#include <optional>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStoreOperations.h"

namespace quorla::app_composition::testing {

struct WorkspaceSharingStoreTesting {
    static void setProfileDirty(WorkspaceSharingStore& store, bool dirty) {
        store.assign(store.profileDirty_, dirty, &WorkspaceSharingStore::profileDirtyChanged);
    }
    static void setProfileRetryPending(WorkspaceSharingStore& store, bool pending) {
        store.assign(store.profileRetryPending_, pending,
                     &WorkspaceSharingStore::profileRetryPendingChanged);
    }
    static void setDisplayNameFeedback(WorkspaceSharingStore& store,
                                       std::optional<WorkspaceSharingFeedback> feedback) {
        store.assign(store.displayNameFeedback_, feedback,
                     &WorkspaceSharingStore::displayNameFeedbackChanged);
    }
    static void setInvitationProfilePresented(WorkspaceSharingStore& store, bool presented) {
        store.assign(store.invitationProfilePresented_, presented,
                     &WorkspaceSharingStore::invitationProfilePresentedChanged);
    }
    // What a cancel of a profile save or an invitation does: the running operation goes stale.
    static void cancelOperation(WorkspaceSharingStore& store) {
        ++store.generation_;
        store.assign(store.busy_, false, &WorkspaceSharingStore::busyChanged);
    }
};

}  // namespace quorla::app_composition::testing
