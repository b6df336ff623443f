CREATE VIRTUAL TABLE IF NOT EXISTS task_search USING fts5(
    title_normalized, note_normalized, title_reading_ja_normalized,
    content = 'tasks', tokenize = 'trigram case_sensitive 1'
);
--> statement-breakpoint
CREATE VIRTUAL TABLE IF NOT EXISTS subtask_search USING fts5(
    text_normalized, text_reading_ja_normalized,
    content = 'subtasks', tokenize = 'trigram case_sensitive 1'
);
--> statement-breakpoint
CREATE TRIGGER IF NOT EXISTS task_search_inserted AFTER INSERT ON tasks
BEGIN
    INSERT INTO task_search (rowid, title_normalized, note_normalized, title_reading_ja_normalized)
    VALUES (NEW.rowid, NEW.title_normalized, NEW.note_normalized, NEW.title_reading_ja_normalized);
END;
--> statement-breakpoint
CREATE TRIGGER IF NOT EXISTS task_search_deleted AFTER DELETE ON tasks
BEGIN
    INSERT INTO task_search (task_search, rowid, title_normalized, note_normalized,
        title_reading_ja_normalized)
    VALUES ('delete', OLD.rowid, OLD.title_normalized, OLD.note_normalized,
        OLD.title_reading_ja_normalized);
END;
--> statement-breakpoint
CREATE TRIGGER IF NOT EXISTS task_search_updated
AFTER UPDATE OF title_normalized, note_normalized, title_reading_ja_normalized ON tasks
WHEN OLD.title_normalized IS NOT NEW.title_normalized
    OR OLD.note_normalized IS NOT NEW.note_normalized
    OR OLD.title_reading_ja_normalized IS NOT NEW.title_reading_ja_normalized
BEGIN
    INSERT INTO task_search (task_search, rowid, title_normalized, note_normalized,
        title_reading_ja_normalized)
    VALUES ('delete', OLD.rowid, OLD.title_normalized, OLD.note_normalized,
        OLD.title_reading_ja_normalized);
    INSERT INTO task_search (rowid, title_normalized, note_normalized, title_reading_ja_normalized)
    VALUES (NEW.rowid, NEW.title_normalized, NEW.note_normalized, NEW.title_reading_ja_normalized);
END;
--> statement-breakpoint
CREATE TRIGGER IF NOT EXISTS subtask_search_inserted AFTER INSERT ON subtasks
BEGIN
    INSERT INTO subtask_search (rowid, text_normalized, text_reading_ja_normalized)
    VALUES (NEW.rowid, NEW.text_normalized, NEW.text_reading_ja_normalized);
END;
--> statement-breakpoint
CREATE TRIGGER IF NOT EXISTS subtask_search_deleted AFTER DELETE ON subtasks
BEGIN
    INSERT INTO subtask_search (subtask_search, rowid, text_normalized, text_reading_ja_normalized)
    VALUES ('delete', OLD.rowid, OLD.text_normalized, OLD.text_reading_ja_normalized);
END;
--> statement-breakpoint
CREATE TRIGGER IF NOT EXISTS subtask_search_updated
AFTER UPDATE OF text_normalized, text_reading_ja_normalized ON subtasks
WHEN OLD.text_normalized IS NOT NEW.text_normalized
    OR OLD.text_reading_ja_normalized IS NOT NEW.text_reading_ja_normalized
BEGIN
    INSERT INTO subtask_search (subtask_search, rowid, text_normalized, text_reading_ja_normalized)
    VALUES ('delete', OLD.rowid, OLD.text_normalized, OLD.text_reading_ja_normalized);
    INSERT INTO subtask_search (rowid, text_normalized, text_reading_ja_normalized)
    VALUES (NEW.rowid, NEW.text_normalized, NEW.text_reading_ja_normalized);
END;
--> statement-breakpoint
INSERT INTO task_search (task_search) VALUES ('rebuild');
--> statement-breakpoint
INSERT INTO subtask_search (subtask_search) VALUES ('rebuild');
