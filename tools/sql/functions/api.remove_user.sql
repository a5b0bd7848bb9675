-- The operator removes a user whom nobody plays, such as one of many made up to crowd a board: their record, their
-- accounts and devices, and their entry and count in every channel that still counts them, so that the weeks' channels
-- hold only who plays there.
CREATE OR REPLACE FUNCTION api.remove_user(p_user text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    record_path text := 'user_data_live/' || p_user;
    memberships tree.channel_members[];
    membership tree.channel_members;
    state_path text;
    counts jsonb;
    changed text[];
BEGIN
    PERFORM accounts.require_operator();
    PERFORM tree.names(record_path);
    memberships := ARRAY(SELECT m FROM tree.channel_members m
                         WHERE m.user_id = p_user AND m.joined_at > now() - interval '180 days');
    -- A mistyped id is told, rather than answered as a player removed.
    IF NOT EXISTS (SELECT FROM accounts.users WHERE id = p_user) AND cardinality(memberships) = 0
       AND tree.value_of(tree.names(record_path)) IS NULL THEN
        RAISE EXCEPTION 'there is no player "%"', p_user USING ERRCODE = '22023';
    END IF;
    changed := ARRAY[record_path] || ARRAY(SELECT m.week_path || '/channel_state' FROM unnest(memberships) AS m)
        || ARRAY(SELECT m.week_path || '/c_' || m.channel || '/' || p_user FROM unnest(memberships) AS m);
    PERFORM tree.lock_paths(changed);
    FOREACH membership IN ARRAY memberships LOOP
        state_path := membership.week_path || '/channel_state';
        counts := tree.value_of(tree.names(state_path));
        IF (counts -> (membership.channel - 1)::text ->> 'user')::bigint > 0 THEN
            PERFORM tree.replace(tree.names(state_path), jsonb_set(counts, ARRAY[(membership.channel - 1)::text, 'user'],
                to_jsonb((counts -> (membership.channel - 1)::text ->> 'user')::bigint - 1)));
        END IF;
        PERFORM tree.replace(tree.names(membership.week_path || '/c_' || membership.channel || '/' || p_user), NULL);
    END LOOP;
    DELETE FROM tree.channel_members WHERE user_id = p_user;
    PERFORM tree.replace(tree.names(record_path), NULL);
    DELETE FROM accounts.users WHERE id = p_user;
    PERFORM tree.notify_devices_ended(p_user);
    PERFORM tree.notify('', changed);
END $$;
