-- Refuses a path other than a week's channel counts, ranking/ranking_live/w_N/channel_state.
CREATE OR REPLACE FUNCTION tree.require_join_path(p_names text[]) RETURNS void
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
BEGIN
    IF cardinality(p_names) <> 4 OR p_names[1] <> 'ranking' OR p_names[2] <> 'ranking_live'
            OR p_names[3] !~ '^w_[0-9]+$' OR p_names[4] <> 'channel_state' THEN
        RAISE EXCEPTION 'permission denied for "%"', array_to_string(p_names, '/') USING ERRCODE = '42501';
    END IF;
END $$;
