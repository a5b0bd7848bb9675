-- Tells of a join made by api.transact, and answers once it is on disk. The join committed without waiting for the
-- disk; the notice is a record of this transaction's own in the log, after the join's, so this commit waits for the
-- log to be flushed up to it, and with it the join.
CREATE OR REPLACE FUNCTION api.joined(p_path text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM tree.require_join_path(tree.names(p_path));
    PERFORM tree.notify(p_path, ARRAY[p_path]);
END $$;
