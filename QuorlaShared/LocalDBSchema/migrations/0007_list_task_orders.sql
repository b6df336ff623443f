CREATE INDEX tasks_by_place ON tasks (
    workspace_id,
    list_id,
    replace(replace(order_key, x'EE', x'F5'), x'EF', x'F6'),
    replace(replace(id, x'EE', x'F5'), x'EF', x'F6')
);
--> statement-breakpoint
CREATE INDEX tasks_by_open_place ON tasks (
    workspace_id,
    list_id,
    status,
    pinned_at_seconds DESC,
    pinned_at_nanoseconds DESC,
    replace(replace(order_key, x'EE', x'F5'), x'EF', x'F6'),
    replace(replace(id, x'EE', x'F5'), x'EF', x'F6')
);
--> statement-breakpoint
DROP INDEX tasks_by_list;
