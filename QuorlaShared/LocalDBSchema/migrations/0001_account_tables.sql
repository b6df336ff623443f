CREATE TABLE local_schema_migrations (
    version INTEGER PRIMARY KEY NOT NULL,
    name TEXT NOT NULL,
    checksum TEXT NOT NULL,
    applied_at_milliseconds INTEGER NOT NULL
);
--> statement-breakpoint
CREATE TABLE users (
    id TEXT PRIMARY KEY NOT NULL,
    personal_workspace_id TEXT,
    projection_version INTEGER NOT NULL
);
--> statement-breakpoint
CREATE TABLE user_workspace_access (
    projection_version INTEGER NOT NULL,
    user_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (user_id, workspace_id)
);
--> statement-breakpoint
CREATE INDEX user_workspace_access_by_workspace ON user_workspace_access (workspace_id);
--> statement-breakpoint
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
--> statement-breakpoint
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
--> statement-breakpoint
CREATE INDEX memberships_by_user ON memberships (user_id);
--> statement-breakpoint
CREATE TABLE lists (
    id TEXT NOT NULL,
    name TEXT NOT NULL,
    order_key TEXT NOT NULL,
    projection_version INTEGER NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, id)
);
--> statement-breakpoint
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
--> statement-breakpoint
CREATE INDEX tasks_by_list ON tasks (workspace_id, list_id);
--> statement-breakpoint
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
--> statement-breakpoint
CREATE TABLE task_reminders (
    id TEXT NOT NULL,
    offset_seconds_before_due INTEGER NOT NULL,
    projection_version INTEGER NOT NULL,
    task_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, task_id, id)
);
--> statement-breakpoint
CREATE TABLE task_assignees (
    projection_version INTEGER NOT NULL,
    task_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, task_id, user_id)
);
--> statement-breakpoint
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
--> statement-breakpoint
CREATE INDEX comments_by_task ON comments (workspace_id, task_id, created_at_seconds, created_at_nanoseconds, id);
--> statement-breakpoint
CREATE TABLE outbox (
    sequence INTEGER PRIMARY KEY AUTOINCREMENT,
    local_operation_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    task_id TEXT NOT NULL,
    state TEXT NOT NULL,
    command_kind TEXT NOT NULL,
    tagged_payload TEXT NOT NULL
);
--> statement-breakpoint
CREATE UNIQUE INDEX outbox_by_local_operation ON outbox (local_operation_id);
--> statement-breakpoint
CREATE INDEX outbox_by_task ON outbox (workspace_id, task_id);
--> statement-breakpoint
CREATE TABLE list_outbox (
    sequence INTEGER PRIMARY KEY AUTOINCREMENT,
    local_operation_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    list_id TEXT NOT NULL,
    state TEXT NOT NULL,
    command_kind TEXT NOT NULL,
    tagged_payload TEXT NOT NULL
);
--> statement-breakpoint
CREATE UNIQUE INDEX list_outbox_by_local_operation ON list_outbox (local_operation_id);
--> statement-breakpoint
CREATE INDEX list_outbox_by_list ON list_outbox (workspace_id, list_id);
--> statement-breakpoint
CREATE TABLE outbox_rejections (
    local_operation_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    task_id TEXT NOT NULL,
    reason TEXT NOT NULL,
    rejected_at_milliseconds REAL NOT NULL
);
--> statement-breakpoint
CREATE INDEX outbox_rejections_by_workspace ON outbox_rejections (workspace_id);
--> statement-breakpoint
CREATE TABLE list_outbox_rejections (
    local_operation_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    list_id TEXT NOT NULL,
    reason TEXT NOT NULL,
    rejected_at_milliseconds REAL NOT NULL
);
--> statement-breakpoint
CREATE INDEX list_outbox_rejections_by_workspace ON list_outbox_rejections (workspace_id);
--> statement-breakpoint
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
--> statement-breakpoint
CREATE INDEX firestore_raw_documents_by_workspace ON firestore_raw_documents (workspace_id);
--> statement-breakpoint
CREATE TABLE sync_failures (
    document_id TEXT NOT NULL,
    document_path TEXT PRIMARY KEY NOT NULL,
    entity_kind TEXT NOT NULL,
    error_code TEXT NOT NULL,
    failed_at_milliseconds INTEGER NOT NULL,
    projection_version INTEGER NOT NULL,
    workspace_id TEXT
);
--> statement-breakpoint
CREATE INDEX sync_failures_by_workspace ON sync_failures (workspace_id);
--> statement-breakpoint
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
--> statement-breakpoint
CREATE TABLE confirmed_deletions (
    document_path TEXT PRIMARY KEY NOT NULL,
    workspace_id TEXT NOT NULL,
    entity_kind TEXT NOT NULL,
    mutation_sequence INTEGER NOT NULL
);
--> statement-breakpoint
CREATE INDEX confirmed_deletions_by_workspace ON confirmed_deletions (workspace_id);
--> statement-breakpoint
CREATE TABLE confirmed_placements (
    document_path TEXT PRIMARY KEY NOT NULL,
    entity_kind TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    placement_revision INTEGER NOT NULL,
    order_key TEXT NOT NULL,
    list_id TEXT,
    mutation_sequence INTEGER NOT NULL
);
--> statement-breakpoint
CREATE INDEX confirmed_placements_by_workspace ON confirmed_placements (workspace_id);
--> statement-breakpoint
CREATE TABLE pending_attachment_cache_evictions (
    workspace_id TEXT NOT NULL,
    generation INTEGER NOT NULL,
    kind TEXT NOT NULL,
    attachment_id TEXT,
    PRIMARY KEY (workspace_id, generation)
);
--> statement-breakpoint
CREATE TABLE attachment_cache_eviction_cursors (
    workspace_id TEXT PRIMARY KEY NOT NULL,
    generation INTEGER NOT NULL
);
--> statement-breakpoint
CREATE TABLE pending_workspace_artifact_cleanups (
    user_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (user_id, workspace_id)
);
