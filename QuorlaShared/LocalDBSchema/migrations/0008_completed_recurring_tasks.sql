CREATE INDEX tasks_completed_recurring ON tasks (workspace_id, id)
WHERE status = 'COMPLETED' AND recurrence_json IS NOT NULL AND completed_at_seconds IS NOT NULL
    AND completed_at_nanoseconds IS NOT NULL;
