-- Refuses the operator's write into the record or the ban of a player who does not exist: mail to a mistyped id, or a
-- ban of one, would be stored where no game ever reads it, and told as done. A removal (null) is taken whatever the
-- path, so that what such a write left can be cleared.
CREATE OR REPLACE FUNCTION tree.require_known_player(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    player text := CASE
        WHEN p_names[1] = 'user_data_live' AND p_names[2] <> 'mail_data' THEN p_names[2]
        WHEN p_names[1] = 'maintenance_live' AND p_names[2] = 'black_list' THEN p_names[3]
    END;
BEGIN
    IF player IS NULL OR p_value IS NULL OR p_value = 'null' THEN
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT FROM accounts.users WHERE id = player) THEN
        RAISE EXCEPTION 'there is no player "%"', player USING ERRCODE = '22023';
    END IF;
END $$;
