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
