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
