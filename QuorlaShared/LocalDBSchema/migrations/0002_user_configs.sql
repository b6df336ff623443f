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
