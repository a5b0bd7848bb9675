-- A player may change a node by transaction in their own record, or count themselves in a week's channel.
CREATE OR REPLACE FUNCTION tree.require_transact_path(p_names text[], p_user text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
BEGIN
    IF p_user IS NOT NULL AND NOT (cardinality(p_names) >= 3 AND p_names[1] = 'user_data_live' AND p_names[2] = p_user) THEN
        PERFORM tree.require_join_path(p_names);
    END IF;
END $$;
