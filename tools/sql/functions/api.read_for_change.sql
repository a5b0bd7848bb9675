-- Reads a node that the caller means to change by api.transact in the same transaction, and holds off every other
-- write of it until that transaction ends, so that many games joining a week at once take turns.
CREATE OR REPLACE FUNCTION api.read_for_change(p_user text, p_secret text, p_path text) RETURNS TABLE (path text, value jsonb)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    names text[] := tree.names(p_path);
BEGIN
    PERFORM tree.require_transact_path(names, caller);
    PERFORM tree.lock_paths(ARRAY[p_path]);
    RETURN QUERY SELECT * FROM tree.rows_of(names);
END $$;
