// The dump of an account file as the build before the faster opening and create commit wrote it
// (`sqlite3 <file> .dump`): three stored task documents and their projections, one queued task
// outbox entry of every command kind and a task created with its child rows and entry. Restored,
// it shows that this build opens, reads and keeps such files.
#pragma once

#include <string_view>

namespace quorla::persistence::testing {

// Holds a complete SQL script that rebuilds the account database in one transaction: tables first,
// then their rows, then the indexes. The rows depend on each other, so edit them together: each of
// the three TASK documents matches a tasks row plus its subtask, reminder and assignee rows, while
// 'created' has those rows and outbox entry 17 but no raw document. Entries 1 to 16 target
// 'task-1' in 'workspace-1', which has no tasks row. Setting sqlite_sequence to 17 makes the next
// outbox insert get 18. Payload text is kept verbatim, including numbers written as 1.0 in op-6
// but 1 in the tasks rows.
inline constexpr std::string_view kAccountFileWrittenBefore = R"dump(PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE local_schema_migrations (
    version INTEGER PRIMARY KEY NOT NULL,
    name TEXT NOT NULL,
    checksum TEXT NOT NULL,
    applied_at_milliseconds INTEGER NOT NULL
);
INSERT INTO local_schema_migrations VALUES(1,'0001_account_tables','sha256:282ac618f9f72690be5e7b3bfe3d24aac6d7a7cf3aea797b32b8afe1de54c6d5',1700000000123);
INSERT INTO local_schema_migrations VALUES(2,'0002_user_configs','sha256:be1ff84d6af2bd558e2b94e355299860c8287f2175bbb13880ee25bc08b6d52f',1700000000123);
CREATE TABLE users (
    id TEXT PRIMARY KEY NOT NULL,
    personal_workspace_id TEXT,
    projection_version INTEGER NOT NULL
);
CREATE TABLE user_workspace_access (
    projection_version INTEGER NOT NULL,
    user_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (user_id, workspace_id)
);
CREATE TABLE workspaces (
    id TEXT PRIMARY KEY NOT NULL,
    kind TEXT NOT NULL,
    name TEXT NOT NULL,
    compress_attachment_images INTEGER NOT NULL,
    projection_version INTEGER NOT NULL,
    attachment_bytes_used INTEGER NOT NULL DEFAULT 0,
    completed_task_retention_days INTEGER,
    lifecycle_handled_version INTEGER NOT NULL DEFAULT 0,
    lifecycle_pending_transitions_json TEXT NOT NULL DEFAULT '[]'
);
CREATE TABLE memberships (
    avatar_byte_size INTEGER,
    avatar_emoji TEXT,
    avatar_height INTEGER,
    avatar_kind TEXT NOT NULL,
    avatar_mime_type TEXT,
    avatar_object_key TEXT,
    avatar_version INTEGER,
    avatar_width INTEGER,
    display_name TEXT,
    joined_at_nanoseconds INTEGER NOT NULL,
    joined_at_seconds INTEGER NOT NULL,
    notification_muted INTEGER NOT NULL,
    notification_overrides_json TEXT NOT NULL,
    projection_version INTEGER NOT NULL,
    role TEXT NOT NULL,
    user_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, user_id)
);
CREATE TABLE lists (
    id TEXT NOT NULL,
    name TEXT NOT NULL,
    order_key TEXT NOT NULL,
    projection_version INTEGER NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, id)
);
CREATE TABLE tasks (
    id TEXT NOT NULL,
    attachments_json TEXT NOT NULL,
    appeared_at_seconds INTEGER,
    appeared_at_nanoseconds INTEGER,
    completed_at_seconds INTEGER,
    completed_at_nanoseconds INTEGER,
    pinned_at_seconds INTEGER,
    pinned_at_nanoseconds INTEGER,
    workspace_id TEXT NOT NULL,
    list_id TEXT NOT NULL,
    created_by_user_id TEXT NOT NULL,
    title TEXT NOT NULL,
    title_normalized TEXT NOT NULL,
    title_reading_ja TEXT,
    title_reading_ja_normalized TEXT,
    note TEXT,
    note_normalized TEXT,
    onboarding_guide_key TEXT,
    onboarding_guide_version INTEGER,
    status TEXT NOT NULL,
    order_key TEXT NOT NULL,
    due_at_seconds INTEGER,
    due_at_nanoseconds INTEGER,
    due_time_zone TEXT,
    recurrence_json TEXT,
    recurrence_due_json TEXT,
    recurrence_edited_at_seconds INTEGER,
    recurrence_edited_at_nanoseconds INTEGER,
    schedule_generation INTEGER NOT NULL,
    projection_version INTEGER NOT NULL,
    local_completion_sequence INTEGER,
    PRIMARY KEY (workspace_id, id)
);
INSERT INTO tasks VALUES('task-100000','[{"byteSize":2048,"contentHash":"sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","createdAt":{"nanoseconds":5,"seconds":1700000000},"fileName":"report.pdf","id":"xxxxxxxxxxxxxxxxxxxxaA","mimeType":"application/pdf","objectKey":"task-attachments/xxxxxxxxxxxxxxxxxxxxaA"}]',1704067200,1,1704067220,2,1704067230,3,'w-1','l-1','u-1','Buy milk','buy milk','かう','かう','note','note','intro',1,'COMPLETED','O~a',1704153600,0,'Asia/Tokyo','{"anchorDate":{"day":1,"month":1,"year":2024},"every":1,"kind":"SCHEDULED_DAILY","localTime":{"hour":9,"minute":0},"timeZone":"UTC"}','{"daysAfterAppearance":1,"localTime":{"hour":8,"minute":0}}',1704067240,4,7,1,NULL);
INSERT INTO tasks VALUES('task-100001','[{"byteSize":2048,"contentHash":"sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","createdAt":{"nanoseconds":5,"seconds":1700000000},"fileName":"report.pdf","id":"xxxxxxxxxxxxxxxxxxxxaA","mimeType":"application/pdf","objectKey":"task-attachments/xxxxxxxxxxxxxxxxxxxxaA"}]',1704067200,1,1704067220,2,1704067230,3,'w-1','l-1','u-1','Buy milk','buy milk','かう','かう','note','note','intro',1,'COMPLETED','O~a',1704153600,0,'Asia/Tokyo','{"anchorDate":{"day":1,"month":1,"year":2024},"every":1,"kind":"SCHEDULED_DAILY","localTime":{"hour":9,"minute":0},"timeZone":"UTC"}','{"daysAfterAppearance":1,"localTime":{"hour":8,"minute":0}}',1704067240,4,7,1,NULL);
INSERT INTO tasks VALUES('task-100002','[{"byteSize":2048,"contentHash":"sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","createdAt":{"nanoseconds":5,"seconds":1700000000},"fileName":"report.pdf","id":"xxxxxxxxxxxxxxxxxxxxaA","mimeType":"application/pdf","objectKey":"task-attachments/xxxxxxxxxxxxxxxxxxxxaA"}]',1704067200,1,1704067220,2,1704067230,3,'w-1','l-1','u-1','Buy milk','buy milk','かう','かう','note','note','intro',1,'COMPLETED','O~a',1704153600,0,'Asia/Tokyo','{"anchorDate":{"day":1,"month":1,"year":2024},"every":1,"kind":"SCHEDULED_DAILY","localTime":{"hour":9,"minute":0},"timeZone":"UTC"}','{"daysAfterAppearance":1,"localTime":{"hour":8,"minute":0}}',1704067240,4,7,1,NULL);
INSERT INTO tasks VALUES('created','[{"byteSize":2048,"contentHash":"sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","createdAt":{"nanoseconds":5,"seconds":1700000000},"fileName":"report.pdf","id":"xxxxxxxxxxxxxxxxxxxxaA","mimeType":"application/pdf","objectKey":"task-attachments/xxxxxxxxxxxxxxxxxxxxaA"}]',1704067200,1,1704067220,2,1704067230,3,'w-1','l-1','u-1','Buy milk','buy milk','かう','かう','note','note','intro',1,'COMPLETED','O~a',1704153600,0,'Asia/Tokyo','{"anchorDate":{"day":1,"month":1,"year":2024},"every":1,"kind":"SCHEDULED_DAILY","localTime":{"hour":9,"minute":0},"timeZone":"UTC"}','{"daysAfterAppearance":1,"localTime":{"hour":8,"minute":0}}',1704067240,4,7,1,NULL);
CREATE TABLE subtasks (
    completed INTEGER NOT NULL,
    id TEXT NOT NULL,
    order_key TEXT NOT NULL,
    projection_version INTEGER NOT NULL,
    task_id TEXT NOT NULL,
    text TEXT NOT NULL,
    text_normalized TEXT NOT NULL,
    text_reading_ja TEXT,
    text_reading_ja_normalized TEXT,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, task_id, id)
);
INSERT INTO subtasks VALUES(1,'s-1','O~s',1,'task-100000','step','step',NULL,NULL,'w-1');
INSERT INTO subtasks VALUES(1,'s-1','O~s',1,'task-100001','step','step',NULL,NULL,'w-1');
INSERT INTO subtasks VALUES(1,'s-1','O~s',1,'task-100002','step','step',NULL,NULL,'w-1');
INSERT INTO subtasks VALUES(1,'s-1','O~s',1,'created','step','step',NULL,NULL,'w-1');
CREATE TABLE task_reminders (
    id TEXT NOT NULL,
    offset_seconds_before_due INTEGER NOT NULL,
    projection_version INTEGER NOT NULL,
    task_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, task_id, id)
);
INSERT INTO task_reminders VALUES('r1',600,1,'task-100000','w-1');
INSERT INTO task_reminders VALUES('r1',600,1,'task-100001','w-1');
INSERT INTO task_reminders VALUES('r1',600,1,'task-100002','w-1');
INSERT INTO task_reminders VALUES('r1',600,1,'created','w-1');
CREATE TABLE task_assignees (
    projection_version INTEGER NOT NULL,
    task_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, task_id, user_id)
);
INSERT INTO task_assignees VALUES(1,'task-100000','u-2','w-1');
INSERT INTO task_assignees VALUES(1,'task-100000','u-1','w-1');
INSERT INTO task_assignees VALUES(1,'task-100001','u-2','w-1');
INSERT INTO task_assignees VALUES(1,'task-100001','u-1','w-1');
INSERT INTO task_assignees VALUES(1,'task-100002','u-2','w-1');
INSERT INTO task_assignees VALUES(1,'task-100002','u-1','w-1');
INSERT INTO task_assignees VALUES(1,'created','u-2','w-1');
INSERT INTO task_assignees VALUES(1,'created','u-1','w-1');
CREATE TABLE comments (
    author_user_id TEXT,
    created_at_nanoseconds INTEGER NOT NULL,
    created_at_seconds INTEGER NOT NULL,
    id TEXT NOT NULL,
    projection_version INTEGER NOT NULL,
    task_id TEXT NOT NULL,
    text TEXT NOT NULL,
    updated_at_nanoseconds INTEGER NOT NULL,
    updated_at_seconds INTEGER NOT NULL,
    workspace_id TEXT NOT NULL
);
CREATE TABLE outbox (
    sequence INTEGER PRIMARY KEY AUTOINCREMENT,
    local_operation_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    task_id TEXT NOT NULL,
    state TEXT NOT NULL,
    command_kind TEXT NOT NULL,
    tagged_payload TEXT NOT NULL
);
INSERT INTO outbox VALUES(1,'op-0','workspace-1','task-1','QUEUED','CREATE_TASK','{"mutation":{"command":{"kind":"CREATE_TASK","origin":"SHARE_AI","listId":"list-1","note":"note","readingLanguageHint":"JA","title":"Buy milk","subtasks":[{"subtaskId":"subtask-1","text":"Skimmed"}]},"localOperationId":"op-0","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(2,'op-1','workspace-1','task-1','QUEUED','UPDATE_TASK_CONTENT','{"mutation":{"command":{"kind":"UPDATE_TASK_CONTENT","note":"new note","readingLanguageHint":"NONE","title":"Buy oat milk"},"localOperationId":"op-1","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(3,'op-2','workspace-1','task-1','QUEUED','MOVE_TASK','{"mutation":{"command":{"kind":"MOVE_TASK","listId":"list-2","nextTaskId":"task-3","previousTaskId":"task-2","provisionalOrderKey":"B~x"},"localOperationId":"op-2","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(4,'op-3','workspace-1','task-1','QUEUED','SET_TASK_STATUS','{"mutation":{"command":{"kind":"SET_TASK_STATUS","status":"COMPLETED"},"localOperationId":"op-3","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(5,'op-4','workspace-1','task-1','QUEUED','SET_TASK_PINNED','{"mutation":{"command":{"kind":"SET_TASK_PINNED","pinned":true,"provisionalPinnedAt":{"seconds":1700000000,"nanoseconds":500}},"localOperationId":"op-4","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(6,'op-5','workspace-1','task-1','QUEUED','SET_TASK_ASSIGNEES','{"mutation":{"command":{"kind":"SET_TASK_ASSIGNEES","assigneeUserIds":["user-1","user-2"]},"localOperationId":"op-5","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(7,'op-6','workspace-1','task-1','QUEUED','UPDATE_TASK_SCHEDULE','{"mutation":{"command":{"kind":"UPDATE_TASK_SCHEDULE","due":{"at":{"seconds":1704153600,"nanoseconds":0},"kind":"SCHEDULED","timeZone":"Asia/Tokyo"},"recurrence":{"rule":{"anchorDate":{"day":1.0,"month":1.0,"year":2024.0},"every":1.0,"kind":"SCHEDULED_DAILY","localTime":{"hour":9.0,"minute":0.0},"timeZone":"UTC"},"due":{"daysAfterAppearance":1.0,"localTime":{"hour":18.0,"minute":30.0}}},"reminders":[{"id":"reminder-1","offsetSecondsBeforeDue":600}]},"localOperationId":"op-6","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(8,'op-7','workspace-1','task-1','QUEUED','ADD_SUBTASK','{"mutation":{"command":{"kind":"ADD_SUBTASK","subtaskId":"subtask-2","completed":true,"nextSubtaskId":"subtask-3","previousSubtaskId":"subtask-1","provisionalOrderKey":"C~y","readingLanguageHint":"JA","text":"Whole"},"localOperationId":"op-7","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(9,'op-8','workspace-1','task-1','QUEUED','UPDATE_SUBTASK','{"mutation":{"command":{"kind":"UPDATE_SUBTASK","subtaskId":"subtask-2","completed":true,"readingLanguageHint":"NONE","text":"Oat"},"localOperationId":"op-8","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(10,'op-9','workspace-1','task-1','QUEUED','MOVE_SUBTASK','{"mutation":{"command":{"kind":"MOVE_SUBTASK","subtaskId":"subtask-2","nextSubtaskId":"subtask-1","previousSubtaskId":"subtask-0","provisionalOrderKey":"A~z"},"localOperationId":"op-9","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(11,'op-10','workspace-1','task-1','QUEUED','DELETE_SUBTASK','{"mutation":{"command":{"kind":"DELETE_SUBTASK","subtaskId":"subtask-2"},"localOperationId":"op-10","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(12,'op-11','workspace-1','task-1','QUEUED','ADD_COMMENT','{"mutation":{"command":{"kind":"ADD_COMMENT","comment":{"authorUserId":"user-1","createdAt":{"seconds":1700000000,"nanoseconds":1},"id":"comment-1","taskId":"task-1","text":"Looks good","updatedAt":{"seconds":1700000100,"nanoseconds":2},"workspaceId":"workspace-1"}},"localOperationId":"op-11","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(13,'op-12','workspace-1','task-1','QUEUED','UPDATE_COMMENT','{"mutation":{"command":{"kind":"UPDATE_COMMENT","commentId":"comment-1","text":"Edited"},"localOperationId":"op-12","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(14,'op-13','workspace-1','task-1','QUEUED','DELETE_COMMENT','{"mutation":{"command":{"kind":"DELETE_COMMENT","commentId":"comment-1"},"localOperationId":"op-13","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(15,'op-14','workspace-1','task-1','QUEUED','REMOVE_ATTACHMENT','{"mutation":{"command":{"kind":"REMOVE_ATTACHMENT","attachmentId":"xxxxxxxxxxxxxxxxxxxxaA"},"localOperationId":"op-14","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(16,'op-15','workspace-1','task-1','QUEUED','DELETE_TASK','{"mutation":{"command":{"kind":"DELETE_TASK"},"localOperationId":"op-15","taskId":"task-1","workspaceId":"workspace-1"},"delivery":{"kind":"QUEUED"}}');
INSERT INTO outbox VALUES(17,'op-created','w-1','created','QUEUED','CREATE_TASK','{"mutation":{"command":{"kind":"CREATE_TASK","origin":"SHARE_AI","listId":"list-1","note":"note","readingLanguageHint":"JA","title":"Buy milk","subtasks":[{"subtaskId":"subtask-1","text":"Skimmed"}]},"localOperationId":"op-created","taskId":"created","workspaceId":"w-1"},"delivery":{"kind":"QUEUED"}}');
CREATE TABLE list_outbox (
    sequence INTEGER PRIMARY KEY AUTOINCREMENT,
    local_operation_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    list_id TEXT NOT NULL,
    state TEXT NOT NULL,
    command_kind TEXT NOT NULL,
    tagged_payload TEXT NOT NULL
);
CREATE TABLE outbox_rejections (
    local_operation_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    task_id TEXT NOT NULL,
    reason TEXT NOT NULL,
    rejected_at_milliseconds REAL NOT NULL
);
CREATE TABLE list_outbox_rejections (
    local_operation_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    list_id TEXT NOT NULL,
    reason TEXT NOT NULL,
    rejected_at_milliseconds REAL NOT NULL
);
CREATE TABLE firestore_raw_documents (
    document_id TEXT NOT NULL,
    document_path TEXT PRIMARY KEY NOT NULL,
    entity_kind TEXT NOT NULL,
    received_at_milliseconds INTEGER NOT NULL,
    record_state TEXT NOT NULL,
    tagged_payload TEXT NOT NULL,
    updated_at_nanoseconds INTEGER NOT NULL,
    updated_at_seconds INTEGER NOT NULL,
    workspace_id TEXT
);
INSERT INTO firestore_raw_documents VALUES('task-100000','workspaces/w-1/tasks/task-100000','TASK',1700000000000,'ACTIVE','{"type":"map","value":[["appearedAt",{"type":"timestamp","seconds":1704067200,"nanoseconds":1}],["assigneeUserIds",{"type":"array","value":[{"type":"string","value":"u-2"},{"type":"string","value":"u-1"}]}],["attachments",{"type":"array","value":[{"type":"map","value":[["byteSize",{"type":"number","value":2048}],["contentHash",{"type":"string","value":"sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}],["createdAt",{"type":"timestamp","seconds":1700000000,"nanoseconds":5}],["fileName",{"type":"string","value":"report.pdf"}],["id",{"type":"string","value":"xxxxxxxxxxxxxxxxxxxxaA"}],["mimeType",{"type":"string","value":"application/pdf"}],["objectKey",{"type":"string","value":"task-attachments/xxxxxxxxxxxxxxxxxxxxaA"}]]}]}],["completedAt",{"type":"timestamp","seconds":1704067220,"nanoseconds":2}],["createdAt",{"type":"timestamp","seconds":1,"nanoseconds":0}],["createdByUserId",{"type":"string","value":"u-1"}],["dueAt",{"type":"timestamp","seconds":1704153600,"nanoseconds":0}],["dueTimeZone",{"type":"string","value":"Asia/Tokyo"}],["listId",{"type":"string","value":"l-1"}],["note",{"type":"string","value":"note"}],["onboardingGuide",{"type":"map","value":[["key",{"type":"string","value":"intro"}],["version",{"type":"number","value":1}]]}],["orderKey",{"type":"string","value":"O~a"}],["pinnedAt",{"type":"timestamp","seconds":1704067230,"nanoseconds":3}],["placementRevision",{"type":"number","value":3}],["recordState",{"type":"string","value":"ACTIVE"}],["recurrence",{"type":"map","value":[["anchorDate",{"type":"map","value":[["day",{"type":"number","value":1}],["month",{"type":"number","value":1}],["year",{"type":"number","value":2024}]]}],["every",{"type":"number","value":1}],["kind",{"type":"string","value":"SCHEDULED_DAILY"}],["localTime",{"type":"map","value":[["hour",{"type":"number","value":9}],["minute",{"type":"number","value":0}]]}],["timeZone",{"type":"string","value":"UTC"}]]}],["recurrenceDue",{"type":"map","value":[["daysAfterAppearance",{"type":"number","value":1}],["localTime",{"type":"map","value":[["hour",{"type":"number","value":8}],["minute",{"type":"number","value":0}]]}]]}],["recurrenceEditedAt",{"type":"timestamp","seconds":1704067240,"nanoseconds":4}],["reminders",{"type":"array","value":[{"type":"map","value":[["id",{"type":"string","value":"r1"}],["offsetSecondsBeforeDue",{"type":"number","value":600}]]}]}],["scheduleGeneration",{"type":"number","value":7}],["status",{"type":"string","value":"COMPLETED"}],["subtasks",{"type":"array","value":[{"type":"map","value":[["completed",{"type":"boolean","value":true}],["id",{"type":"string","value":"s-1"}],["orderKey",{"type":"string","value":"O~s"}],["text",{"type":"string","value":"step"}],["textReadingJa",{"type":"null"}]]}]}],["title",{"type":"string","value":"Buy milk"}],["titleReadingJa",{"type":"string","value":"かう"}],["updatedAt",{"type":"timestamp","seconds":2,"nanoseconds":0}]]}',0,2,'w-1');
INSERT INTO firestore_raw_documents VALUES('task-100001','workspaces/w-1/tasks/task-100001','TASK',1700000000000,'ACTIVE','{"type":"map","value":[["appearedAt",{"type":"timestamp","seconds":1704067200,"nanoseconds":1}],["assigneeUserIds",{"type":"array","value":[{"type":"string","value":"u-2"},{"type":"string","value":"u-1"}]}],["attachments",{"type":"array","value":[{"type":"map","value":[["byteSize",{"type":"number","value":2048}],["contentHash",{"type":"string","value":"sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}],["createdAt",{"type":"timestamp","seconds":1700000000,"nanoseconds":5}],["fileName",{"type":"string","value":"report.pdf"}],["id",{"type":"string","value":"xxxxxxxxxxxxxxxxxxxxaA"}],["mimeType",{"type":"string","value":"application/pdf"}],["objectKey",{"type":"string","value":"task-attachments/xxxxxxxxxxxxxxxxxxxxaA"}]]}]}],["completedAt",{"type":"timestamp","seconds":1704067220,"nanoseconds":2}],["createdAt",{"type":"timestamp","seconds":1,"nanoseconds":0}],["createdByUserId",{"type":"string","value":"u-1"}],["dueAt",{"type":"timestamp","seconds":1704153600,"nanoseconds":0}],["dueTimeZone",{"type":"string","value":"Asia/Tokyo"}],["listId",{"type":"string","value":"l-1"}],["note",{"type":"string","value":"note"}],["onboardingGuide",{"type":"map","value":[["key",{"type":"string","value":"intro"}],["version",{"type":"number","value":1}]]}],["orderKey",{"type":"string","value":"O~a"}],["pinnedAt",{"type":"timestamp","seconds":1704067230,"nanoseconds":3}],["placementRevision",{"type":"number","value":3}],["recordState",{"type":"string","value":"ACTIVE"}],["recurrence",{"type":"map","value":[["anchorDate",{"type":"map","value":[["day",{"type":"number","value":1}],["month",{"type":"number","value":1}],["year",{"type":"number","value":2024}]]}],["every",{"type":"number","value":1}],["kind",{"type":"string","value":"SCHEDULED_DAILY"}],["localTime",{"type":"map","value":[["hour",{"type":"number","value":9}],["minute",{"type":"number","value":0}]]}],["timeZone",{"type":"string","value":"UTC"}]]}],["recurrenceDue",{"type":"map","value":[["daysAfterAppearance",{"type":"number","value":1}],["localTime",{"type":"map","value":[["hour",{"type":"number","value":8}],["minute",{"type":"number","value":0}]]}]]}],["recurrenceEditedAt",{"type":"timestamp","seconds":1704067240,"nanoseconds":4}],["reminders",{"type":"array","value":[{"type":"map","value":[["id",{"type":"string","value":"r1"}],["offsetSecondsBeforeDue",{"type":"number","value":600}]]}]}],["scheduleGeneration",{"type":"number","value":7}],["status",{"type":"string","value":"COMPLETED"}],["subtasks",{"type":"array","value":[{"type":"map","value":[["completed",{"type":"boolean","value":true}],["id",{"type":"string","value":"s-1"}],["orderKey",{"type":"string","value":"O~s"}],["text",{"type":"string","value":"step"}],["textReadingJa",{"type":"null"}]]}]}],["title",{"type":"string","value":"Buy milk"}],["titleReadingJa",{"type":"string","value":"かう"}],["updatedAt",{"type":"timestamp","seconds":2,"nanoseconds":0}]]}',0,2,'w-1');
INSERT INTO firestore_raw_documents VALUES('task-100002','workspaces/w-1/tasks/task-100002','TASK',1700000000000,'ACTIVE','{"type":"map","value":[["appearedAt",{"type":"timestamp","seconds":1704067200,"nanoseconds":1}],["assigneeUserIds",{"type":"array","value":[{"type":"string","value":"u-2"},{"type":"string","value":"u-1"}]}],["attachments",{"type":"array","value":[{"type":"map","value":[["byteSize",{"type":"number","value":2048}],["contentHash",{"type":"string","value":"sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}],["createdAt",{"type":"timestamp","seconds":1700000000,"nanoseconds":5}],["fileName",{"type":"string","value":"report.pdf"}],["id",{"type":"string","value":"xxxxxxxxxxxxxxxxxxxxaA"}],["mimeType",{"type":"string","value":"application/pdf"}],["objectKey",{"type":"string","value":"task-attachments/xxxxxxxxxxxxxxxxxxxxaA"}]]}]}],["completedAt",{"type":"timestamp","seconds":1704067220,"nanoseconds":2}],["createdAt",{"type":"timestamp","seconds":1,"nanoseconds":0}],["createdByUserId",{"type":"string","value":"u-1"}],["dueAt",{"type":"timestamp","seconds":1704153600,"nanoseconds":0}],["dueTimeZone",{"type":"string","value":"Asia/Tokyo"}],["listId",{"type":"string","value":"l-1"}],["note",{"type":"string","value":"note"}],["onboardingGuide",{"type":"map","value":[["key",{"type":"string","value":"intro"}],["version",{"type":"number","value":1}]]}],["orderKey",{"type":"string","value":"O~a"}],["pinnedAt",{"type":"timestamp","seconds":1704067230,"nanoseconds":3}],["placementRevision",{"type":"number","value":3}],["recordState",{"type":"string","value":"ACTIVE"}],["recurrence",{"type":"map","value":[["anchorDate",{"type":"map","value":[["day",{"type":"number","value":1}],["month",{"type":"number","value":1}],["year",{"type":"number","value":2024}]]}],["every",{"type":"number","value":1}],["kind",{"type":"string","value":"SCHEDULED_DAILY"}],["localTime",{"type":"map","value":[["hour",{"type":"number","value":9}],["minute",{"type":"number","value":0}]]}],["timeZone",{"type":"string","value":"UTC"}]]}],["recurrenceDue",{"type":"map","value":[["daysAfterAppearance",{"type":"number","value":1}],["localTime",{"type":"map","value":[["hour",{"type":"number","value":8}],["minute",{"type":"number","value":0}]]}]]}],["recurrenceEditedAt",{"type":"timestamp","seconds":1704067240,"nanoseconds":4}],["reminders",{"type":"array","value":[{"type":"map","value":[["id",{"type":"string","value":"r1"}],["offsetSecondsBeforeDue",{"type":"number","value":600}]]}]}],["scheduleGeneration",{"type":"number","value":7}],["status",{"type":"string","value":"COMPLETED"}],["subtasks",{"type":"array","value":[{"type":"map","value":[["completed",{"type":"boolean","value":true}],["id",{"type":"string","value":"s-1"}],["orderKey",{"type":"string","value":"O~s"}],["text",{"type":"string","value":"step"}],["textReadingJa",{"type":"null"}]]}]}],["title",{"type":"string","value":"Buy milk"}],["titleReadingJa",{"type":"string","value":"かう"}],["updatedAt",{"type":"timestamp","seconds":2,"nanoseconds":0}]]}',0,2,'w-1');
CREATE TABLE sync_failures (
    document_id TEXT NOT NULL,
    document_path TEXT PRIMARY KEY NOT NULL,
    entity_kind TEXT NOT NULL,
    error_code TEXT NOT NULL,
    failed_at_milliseconds INTEGER NOT NULL,
    projection_version INTEGER NOT NULL,
    workspace_id TEXT
);
CREATE TABLE sync_cursors (
    collection TEXT NOT NULL,
    document_id TEXT,
    initial_sync_completed INTEGER NOT NULL,
    updated_at_nanoseconds INTEGER,
    updated_at_seconds INTEGER,
    workspace_id TEXT NOT NULL,
    reread_pending INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (workspace_id, collection)
);
CREATE TABLE confirmed_deletions (
    document_path TEXT PRIMARY KEY NOT NULL,
    workspace_id TEXT NOT NULL,
    entity_kind TEXT NOT NULL,
    mutation_sequence INTEGER NOT NULL
);
CREATE TABLE confirmed_placements (
    document_path TEXT PRIMARY KEY NOT NULL,
    entity_kind TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    placement_revision INTEGER NOT NULL,
    order_key TEXT NOT NULL,
    list_id TEXT,
    mutation_sequence INTEGER NOT NULL
);
CREATE TABLE pending_attachment_cache_evictions (
    workspace_id TEXT NOT NULL,
    generation INTEGER NOT NULL,
    kind TEXT NOT NULL,
    attachment_id TEXT,
    PRIMARY KEY (workspace_id, generation)
);
CREATE TABLE attachment_cache_eviction_cursors (
    workspace_id TEXT PRIMARY KEY NOT NULL,
    generation INTEGER NOT NULL
);
CREATE TABLE pending_workspace_artifact_cleanups (
    user_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (user_id, workspace_id)
);
CREATE TABLE user_configs (
    uid TEXT PRIMARY KEY NOT NULL,
    version INTEGER NOT NULL,
    completed_task_visibility TEXT NOT NULL,
    display_json TEXT NOT NULL,
    workspace_display_json TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    task_row_display_json TEXT NOT NULL,
    announcements_confirmed_at TEXT
);
DELETE FROM sqlite_sequence;
INSERT INTO sqlite_sequence VALUES('outbox',17);
CREATE INDEX user_workspace_access_by_workspace ON user_workspace_access (workspace_id);
CREATE INDEX memberships_by_user ON memberships (user_id);
CREATE INDEX tasks_by_list ON tasks (workspace_id, list_id);
CREATE INDEX comments_by_task ON comments (workspace_id, task_id, created_at_seconds, created_at_nanoseconds, id);
CREATE UNIQUE INDEX outbox_by_local_operation ON outbox (local_operation_id);
CREATE INDEX outbox_by_task ON outbox (workspace_id, task_id);
CREATE UNIQUE INDEX list_outbox_by_local_operation ON list_outbox (local_operation_id);
CREATE INDEX list_outbox_by_list ON list_outbox (workspace_id, list_id);
CREATE INDEX outbox_rejections_by_workspace ON outbox_rejections (workspace_id);
CREATE INDEX list_outbox_rejections_by_workspace ON list_outbox_rejections (workspace_id);
CREATE INDEX firestore_raw_documents_by_workspace ON firestore_raw_documents (workspace_id);
CREATE INDEX sync_failures_by_workspace ON sync_failures (workspace_id);
CREATE INDEX confirmed_deletions_by_workspace ON confirmed_deletions (workspace_id);
CREATE INDEX confirmed_placements_by_workspace ON confirmed_placements (workspace_id);
COMMIT;
)dump";

}  // namespace quorla::persistence::testing
