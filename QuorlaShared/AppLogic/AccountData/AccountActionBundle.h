// The four local action sets of one open account, wired so that every successful local commit
// asks the matching push worker for a push.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/Actions/CommentActions.h"
#include "AppLogic/Actions/ListActions.h"
#include "AppLogic/Actions/SubtaskActions.h"
#include "AppLogic/Actions/TaskActions.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"
#include "AppLogic/Push/MutationPushWorking.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "SyncContract/ReadingLanguageHint.h"

namespace quorla::app_logic {

// A value: copies share the repositories, generators and workers.
struct AccountActionBundle {
    TaskActions task;
    ListActions list;
    SubtaskActions subtask;
    CommentActions comment;
};

// What the bundle is wired from.
struct AccountActionBundleComponents {
    domain::UserId userId;
    std::shared_ptr<const local_db::LocalInitialSyncStore> store;
    std::shared_ptr<LocalTaskMutationRepositoryAPI> taskMutations;
    std::shared_ptr<LocalListMutationRepositoryAPI> listMutations;
    std::shared_ptr<LocalCommentMutationRepositoryAPI> commentMutations;
    std::shared_ptr<MutationPushWorking> taskPush;
    std::shared_ptr<MutationPushWorking> listPush;
    std::shared_ptr<UUIDGenerator> operationIDs;
    std::shared_ptr<UUIDGenerator> subtaskIDs;
    std::shared_ptr<UUIDGenerator> commentIDs;
    std::function<domain::Instant()> now;
    std::function<sync::ReadingLanguageHint()> readingLanguageHint;
    std::function<QCoro::Task<void>()> onTaskCompleted;
};

// Task and subtask actions share one scheduled task repository; task, subtask and comment commits
// request the task worker's push, list commits the list worker's; a failed commit requests none.
// One generator of operation identifiers serves all four sets. The list actions read a list's
// tasks from the store and fail with `queryFailed` unless the read state is that very list of that
// very workspace.
[[nodiscard]] AccountActionBundle wireAccountActionBundle(AccountActionBundleComponents components);

}  // namespace quorla::app_logic
