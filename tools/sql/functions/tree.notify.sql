-- One notice a call in the log, of the changed paths one a line; when they do not fit in a notice, their common
-- ancestor p_base.
CREATE OR REPLACE FUNCTION tree.notify(p_base text, p_paths text[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_logical_emit_message(true, 'tree_changed', coalesce(tree.notice_of(p_paths), p_base));
END $$;
