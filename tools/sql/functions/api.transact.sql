-- Replaces the node with p_new if it still holds p_expected (both in the stored form, null for none), and
-- answers whether it did. A player may only count themselves in one of a week's channels this way, once: a
-- game that joins the same week again (its record lost the join) moves them, taking back the earlier count
-- and the entry on the earlier channel's board. A join made of counts that have changed since the game read them
-- raises the same channel in the counts as they are now, where it still has room; otherwise the game reads again.
--
-- Every game of a week joins by changing the one channel-state node, one after another. Were each join's commit to
-- wait for the disk, the joins of a week could come no faster than the disk flushes, however many game servers take
-- them; so a join commits without waiting, holding the node only while its function runs, and the game server waits
-- for api.joined before it tells the game that the join is done. A join that the disk has not yet taken can only be
-- followed by joins that were made after it and are flushed after it, so a crash loses only joins not yet answered.
CREATE OR REPLACE FUNCTION api.transact(p_user text, p_secret text, p_path text, p_expected jsonb, p_new jsonb) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    names text[] := tree.names(p_path);
    expected jsonb := nullif(p_expected, 'null');
    current jsonb;
    channel integer;
    earlier integer;
    week text := array_to_string(names[1:3], '/');
    changed text[] := ARRAY[p_path];
    joining boolean := caller IS NOT NULL AND names[1] = 'ranking';
BEGIN
    PERFORM tree.require_transact_path(names, caller);
    IF caller IS NOT NULL THEN
        PERFORM tree.require_readable(p_new);
        PERFORM tree.require_players_mail_untouched(names, p_new);
    END IF;
    IF joining THEN
        PERFORM tree.require_unbanned(caller);
        channel := tree.joined_channel(names, caller, expected, p_new);
        PERFORM tree.begin_week(week);
    END IF;
    PERFORM tree.lock_paths(ARRAY[p_path]);
    -- The player was proved before the wait for their record, which their deletion may have held meanwhile: a change
    -- in a record that is gone would make it anew.
    IF caller IS NOT NULL AND NOT joining THEN
        PERFORM accounts.signed_in_caller(p_user, p_secret);
    END IF;
    current := tree.value_of(names);
    IF current IS DISTINCT FROM expected THEN
        IF NOT joining THEN
            RETURN false;
        END IF;
        p_new := tree.raised_channel(current, channel);
        IF p_new IS NULL THEN
            RETURN false;
        END IF;
    END IF;
    IF joining THEN
        PERFORM set_config('synchronous_commit', 'off', true);
        PERFORM tree.require_full_channels(current, channel);
        earlier := tree.current_membership(week, caller);
        IF earlier = channel THEN
            RETURN true;
        ELSIF earlier IS NOT NULL THEN
            IF (SELECT moves FROM tree.channel_members WHERE week_path = week AND user_id = caller) >= 3 THEN
                RAISE EXCEPTION 'too many moves between channels this week' USING ERRCODE = '42501';
            END IF;
            p_new := jsonb_set(p_new, ARRAY[(earlier - 1)::text, 'user'],
                               to_jsonb((p_new -> (earlier - 1)::text ->> 'user')::bigint - 1));
            PERFORM tree.lock_paths(ARRAY[week || '/c_' || earlier || '/' || caller]);
            PERFORM tree.replace(names[1:3] || ('c_' || earlier) || caller, NULL);
            changed := changed || (week || '/c_' || earlier || '/' || caller);
        END IF;
        INSERT INTO tree.channel_members AS m (week_path, user_id, channel) VALUES (week, caller, channel)
        ON CONFLICT (week_path, user_id) DO UPDATE SET channel = excluded.channel, joined_at = excluded.joined_at,
            moves = CASE WHEN m.joined_at > now() - interval '180 days' THEN m.moves + 1 ELSE 0 END;
    END IF;
    PERFORM tree.replace(names, p_new);
    IF caller IS NOT NULL AND NOT joining THEN
        PERFORM tree.require_record_size(caller);
    END IF;
    -- A join's notice is api.joined's, which tells of it once it is on disk.
    IF NOT joining OR cardinality(changed) > 1 THEN
        PERFORM tree.notify(CASE WHEN cardinality(changed) = 1 THEN p_path ELSE week END, changed);
    END IF;
    RETURN true;
END $$;
