DROP TRIGGER raw_document_inserted;
--> statement-breakpoint
DROP TRIGGER raw_document_updated;
--> statement-breakpoint
CREATE TABLE projection_stale_documents_rebuilt (
    document_path TEXT PRIMARY KEY NOT NULL
) WITHOUT ROWID;
--> statement-breakpoint
INSERT INTO projection_stale_documents_rebuilt (document_path)
SELECT document_path FROM projection_stale_documents;
--> statement-breakpoint
DROP TABLE projection_stale_documents;
--> statement-breakpoint
ALTER TABLE projection_stale_documents_rebuilt RENAME TO projection_stale_documents;
--> statement-breakpoint
CREATE TRIGGER raw_document_inserted AFTER INSERT ON firestore_raw_documents
WHEN NEW.entity_kind IS NOT 'USER_CONFIG'
BEGIN
    INSERT INTO projection_stale_documents (document_path) VALUES (NEW.document_path)
    ON CONFLICT DO NOTHING;
END;
--> statement-breakpoint
CREATE TRIGGER raw_document_updated AFTER UPDATE ON firestore_raw_documents
WHEN NEW.entity_kind IS NOT 'USER_CONFIG'
BEGIN
    INSERT INTO projection_stale_documents (document_path) VALUES (NEW.document_path)
    ON CONFLICT DO NOTHING;
END;
--> statement-breakpoint
CREATE TABLE task_reminders_rebuilt (
    id TEXT NOT NULL,
    offset_seconds_before_due INTEGER NOT NULL,
    projection_version INTEGER NOT NULL,
    task_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, task_id, id)
) WITHOUT ROWID;
--> statement-breakpoint
INSERT INTO task_reminders_rebuilt (id, offset_seconds_before_due, projection_version, task_id,
    workspace_id)
SELECT id, offset_seconds_before_due, projection_version, task_id, workspace_id
FROM task_reminders;
--> statement-breakpoint
DROP TABLE task_reminders;
--> statement-breakpoint
ALTER TABLE task_reminders_rebuilt RENAME TO task_reminders;
--> statement-breakpoint
CREATE TABLE task_assignees_rebuilt (
    projection_version INTEGER NOT NULL,
    task_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    workspace_id TEXT NOT NULL,
    PRIMARY KEY (workspace_id, task_id, user_id)
) WITHOUT ROWID;
--> statement-breakpoint
INSERT INTO task_assignees_rebuilt (projection_version, task_id, user_id, workspace_id)
SELECT projection_version, task_id, user_id, workspace_id FROM task_assignees;
--> statement-breakpoint
DROP TABLE task_assignees;
--> statement-breakpoint
ALTER TABLE task_assignees_rebuilt RENAME TO task_assignees;
