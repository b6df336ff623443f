CREATE TABLE projection_freshness (
    id INTEGER PRIMARY KEY NOT NULL CHECK (id = 1),
    projection_version INTEGER NOT NULL,
    search_folding TEXT NOT NULL
);
--> statement-breakpoint
CREATE TABLE projection_stale_documents (
    document_path TEXT PRIMARY KEY NOT NULL
);
--> statement-breakpoint
CREATE TRIGGER raw_document_inserted AFTER INSERT ON firestore_raw_documents
WHEN NEW.entity_kind IS NOT 'USER_CONFIG'
BEGIN
    INSERT OR IGNORE INTO projection_stale_documents (document_path) VALUES (NEW.document_path);
END;
--> statement-breakpoint
CREATE TRIGGER raw_document_updated AFTER UPDATE ON firestore_raw_documents
WHEN NEW.entity_kind IS NOT 'USER_CONFIG'
BEGIN
    INSERT OR IGNORE INTO projection_stale_documents (document_path) VALUES (NEW.document_path);
END;
