-- Who may read and write which path of the tree. A player reads and writes their own record; everyone reads
-- the mail to all, the maintenance record and the boards; a player's board entry is theirs to write only in
-- the channel the server counted them in that week. Everything else is the operator's.

CREATE FUNCTION tree.current_membership(p_week_path text, p_user text) RETURNS integer
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT channel FROM tree.channel_members
    WHERE week_path = p_week_path AND user_id = p_user AND joined_at > now() - interval '180 days'
$$;

-- A path too short to name a record compares as null: coalesce turns every such doubt into a refusal.
CREATE FUNCTION tree.may_read(p_names text[], p_user text) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT coalesce(p_user IS NULL
        OR (p_names[1] = 'user_data_live' AND (p_names[2] = p_user OR p_names[2] = 'mail_data'))
        OR p_names[1] IN ('maintenance_live', 'ranking'), false)
$$;

CREATE FUNCTION tree.may_write(p_names text[], p_user text) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT coalesce(p_user IS NULL
        OR (p_names[1] = 'user_data_live' AND p_names[2] = p_user)
        OR (cardinality(p_names) >= 5 AND p_names[1] = 'ranking' AND p_names[2] = 'ranking_live'
            AND p_names[3] ~ '^w_[0-9]+$' AND p_names[5] = p_user
            AND p_names[4] = 'c_' || tree.current_membership(array_to_string(p_names[1:3], '/'), p_user)), false)
$$;

CREATE FUNCTION tree.require_join_path(p_names text[]) RETURNS void
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
BEGIN
    IF cardinality(p_names) <> 4 OR p_names[1] <> 'ranking' OR p_names[2] <> 'ranking_live'
            OR p_names[3] !~ '^w_[0-9]+$' OR p_names[4] <> 'channel_state' THEN
        RAISE EXCEPTION 'permission denied for "%"', array_to_string(p_names, '/') USING ERRCODE = '42501';
    END IF;
END $$;

-- A player's change of a week's channel counts: exactly one channel, existing or the next new one, rises by
-- one. Answers the channel, counted from 1.
CREATE FUNCTION tree.joined_channel(p_names text[], p_user text, p_old jsonb, p_new jsonb) RETURNS integer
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
