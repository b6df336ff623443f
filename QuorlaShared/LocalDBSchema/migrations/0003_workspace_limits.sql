ALTER TABLE workspaces ADD COLUMN limits_json TEXT NOT NULL DEFAULT '{}';
