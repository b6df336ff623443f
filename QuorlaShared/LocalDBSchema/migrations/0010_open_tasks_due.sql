CREATE INDEX tasks_by_due ON tasks (workspace_id, status, due_at_seconds)
WHERE due_at_seconds IS NOT NULL;
--> statement-breakpoint
CREATE INDEX tasks_recurring_undated ON tasks (workspace_id, status, appeared_at_seconds)
WHERE due_at_seconds IS NULL AND recurrence_json IS NOT NULL;
