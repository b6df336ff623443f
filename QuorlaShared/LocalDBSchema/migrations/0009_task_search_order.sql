CREATE INDEX tasks_by_search_order ON tasks (workspace_id, order_key, id);
