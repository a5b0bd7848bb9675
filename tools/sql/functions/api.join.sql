-- Counts the caller in one of the week's channels and answers it (counted from 1): the channel they are counted in
-- already, if any; else p_channel where the week has it and it has room (a game whose record holds a join that the
-- database lost asks for that channel again); else one of the channels with room, at random; else a new one. A week
-- starts with two channels, and the first join of the same week of a later year begins it afresh (tree.begin_week).
-- Like the joins of api.transact, it commits without waiting for the disk, and the game server waits for api.joined
-- before it tells the game.
CREATE OR REPLACE FUNCTION api.join(p_user text, p_secret text, p_path text, p_channel integer) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    names text[] := tree.names(p_path);
    week text := array_to_string(names[1:3], '/');
    capacity bigint := tree.channel_capacity();
    counts jsonb;
    size integer;
    channel integer;
BEGIN
    IF caller IS NULL THEN
        RAISE EXCEPTION 'a join is a player''s own' USING ERRCODE = '42501';
    END IF;
    PERFORM tree.require_join_path(names);
    PERFORM tree.require_unbanned(caller);
    -- A join asked again takes no lock: the others' joins need not wait for it.
    channel := tree.current_membership(week, caller);
    IF channel IS NOT NULL THEN
        RETURN channel;
    END IF;
    PERFORM tree.begin_week(week);
    PERFORM tree.lock_paths(ARRAY[p_path]);
    PERFORM set_config('synchronous_commit', 'off', true);
    -- Another game of the player's may have joined meanwhile.
    channel := tree.current_membership(week, caller);
    IF channel IS NOT NULL THEN
        RETURN channel;
    END IF;
    counts := coalesce(tree.value_of(names), '{"0": {"user": 0}, "1": {"user": 0}}');
    IF jsonb_typeof(counts) IS DISTINCT FROM 'object' THEN
        RAISE EXCEPTION 'the channel counts are malformed' USING ERRCODE = '22023';
    END IF;
    size := (SELECT count(*) FROM jsonb_object_keys(counts));
    FOR slot IN 0 .. size - 1 LOOP
        IF jsonb_typeof(counts -> slot::text -> 'user') IS DISTINCT FROM 'number' THEN
            RAISE EXCEPTION 'the channel counts are malformed' USING ERRCODE = '22023';
        END IF;
    END LOOP;
    IF p_channel BETWEEN 1 AND size AND (counts -> (p_channel - 1)::text ->> 'user')::numeric < capacity THEN
        channel := p_channel;
    ELSE
        channel := coalesce((SELECT slot + 1 FROM generate_series(0, size - 1) AS slot
                             WHERE (counts -> slot::text ->> 'user')::numeric < capacity
                             ORDER BY random() LIMIT 1), size + 1);
    END IF;
    counts := jsonb_set(counts, ARRAY[(channel - 1)::text],
                        jsonb_build_object('user', coalesce((counts -> (channel - 1)::text ->> 'user')::numeric, 0) + 1));
    -- A row left by the same week of an earlier year (current_membership passes over it) counts anew.
    INSERT INTO tree.channel_members (week_path, user_id, channel) VALUES (week, caller, channel)
    ON CONFLICT (week_path, user_id) DO UPDATE SET channel = excluded.channel, joined_at = excluded.joined_at, moves = 0;
    PERFORM tree.replace(names, counts);
    RETURN channel;
END $$;
