-- A player's change of a week's channel counts: exactly one channel, existing or the next new one, rises by
-- one. Answers the channel, counted from 1.
CREATE OR REPLACE FUNCTION tree.joined_channel(p_names text[], p_user text, p_old jsonb, p_new jsonb) RETURNS integer
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    raised integer;
    entry record;
    old_count bigint;
    new_count bigint;
    old_size integer := (SELECT count(*) FROM jsonb_object_keys(coalesce(p_old, '{}')));
BEGIN
    PERFORM tree.require_join_path(p_names);
    IF jsonb_typeof(p_new) <> 'object' OR (p_old IS NOT NULL AND jsonb_typeof(p_old) <> 'object') THEN
        RAISE EXCEPTION 'the channel counts are not a list' USING ERRCODE = '22023';
    END IF;
    FOR entry IN SELECT key FROM jsonb_object_keys(p_new) AS key UNION SELECT key FROM jsonb_object_keys(coalesce(p_old, '{}')) AS key LOOP
        IF entry.key !~ '^(0|[1-9][0-9]{0,5})$' OR entry.key::integer >= greatest(old_size + 1, 2)
                OR (p_new -> entry.key) IS NULL
                OR jsonb_typeof(p_new -> entry.key) <> 'object' OR (p_new -> entry.key) - 'user' <> '{}'
                OR jsonb_typeof(p_new -> entry.key -> 'user') IS DISTINCT FROM 'number' THEN
            RAISE EXCEPTION 'the channel counts are malformed' USING ERRCODE = '22023';
        END IF;
        old_count := coalesce((p_old -> entry.key ->> 'user')::bigint, 0);
        new_count := (p_new -> entry.key ->> 'user')::bigint;
        IF new_count = old_count + 1 AND raised IS NULL THEN
            raised := entry.key::integer;
        ELSIF new_count <> old_count THEN
            RAISE EXCEPTION 'a join raises one channel by one' USING ERRCODE = '42501';
        END IF;
    END LOOP;
    IF raised IS NULL THEN
        RAISE EXCEPTION 'a join raises one channel by one' USING ERRCODE = '42501';
    END IF;
    RETURN raised + 1;
END $$;
