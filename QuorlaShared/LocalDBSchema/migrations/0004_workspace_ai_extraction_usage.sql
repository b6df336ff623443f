ALTER TABLE workspaces ADD COLUMN ai_extraction_usage_json TEXT;
