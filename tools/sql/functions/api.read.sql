-- The rows of the node at p_path that the caller may read, each with its path relative to the node.
CREATE OR REPLACE FUNCTION api.read(p_user text, p_secret text, p_path text) RETURNS TABLE (path text, value jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.caller(p_user, p_secret);
    names text[] := tree.names(p_path);
BEGIN
    IF NOT tree.may_read(names, caller) THEN
        RAISE EXCEPTION 'permission denied for "%"', p_path USING ERRCODE = '42501';
    END IF;
    RETURN QUERY SELECT * FROM tree.rows_of(names);
END $$;
