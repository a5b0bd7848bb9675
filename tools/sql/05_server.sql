-- The game server stands between the players and this database: it alone calls these functions, on behalf of
-- the player whose device secret it passes, and adds what a database cannot see (who is connected, from where,
-- how often). What follows stays the last line of the rules whatever the server lets through.

-- The steps of a path, on which every function of the tree relies: none empty or holding a control character, each
-- at most 128 bytes, at most 64 of them.
CREATE OR REPLACE FUNCTION tree.names(p_path text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    result text[] := CASE WHEN p_path = '' THEN '{}'::text[] ELSE string_to_array(p_path, '/') END;
    name text;
BEGIN
    IF cardinality(result) > 64 THEN
        RAISE EXCEPTION 'invalid path "%"', p_path USING ERRCODE = '22023';
    END IF;
    FOREACH name IN ARRAY result LOOP
        IF name = '' OR name ~ '[\x01-\x1f]' OR octet_length(name) > 128 THEN
            RAISE EXCEPTION 'invalid path "%"', p_path USING ERRCODE = '22023';
        END IF;
    END LOOP;
    RETURN result;
END $$;

-- A player's whole record, as stored, is at most 2 MiB.
CREATE FUNCTION tree.require_record_size(p_user text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    key text := '/user_data_live/' || p_user;
BEGIN
    IF (SELECT sum(octet_length(value::text)) FROM tree.nodes
        WHERE path = key OR (path > key || '/' AND path < key || '0')) > 2097152 THEN
        RAISE EXCEPTION 'the record is too large' USING ERRCODE = '54000';
    END IF;
END $$;

-- A player may change a node by transaction in their own record, or count themselves in a week's channel.
CREATE FUNCTION tree.require_transact_path(p_names text[], p_user text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
BEGIN
    IF p_user IS NOT NULL AND NOT (cardinality(p_names) >= 3 AND p_names[1] = 'user_data_live' AND p_names[2] = p_user) THEN
        PERFORM tree.require_join_path(p_names);
    END IF;
END $$;

-- Reads a node that the caller means to change by api.transact in the same transaction, and holds off every other
-- write of it until that transaction ends, so that many games joining a week at once take turns.
CREATE OR REPLACE FUNCTION api.read_for_change(p_user text, p_secret text, p_path text) RETURNS TABLE (path text, value jsonb)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    names text[] := tree.names(p_path);
BEGIN
    PERFORM tree.require_transact_path(names, caller);
    PERFORM tree.lock_paths(ARRAY[p_path]);
    RETURN QUERY SELECT * FROM tree.rows_of(names);
END $$;

-- How often a player may move to another channel within one week, after their first join.
ALTER TABLE tree.channel_members ADD COLUMN moves integer NOT NULL DEFAULT 0;

-- The most players in one channel, as the operator set it and the game reads it.
CREATE FUNCTION tree.channel_capacity() RETURNS bigint
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT coalesce((SELECT CASE WHEN jsonb_typeof(value) = 'number' THEN (value::text)::numeric::bigint END
                     FROM tree.nodes WHERE path = '/ranking/ranking_live/channel_limit'), 2000)
$$;

-- A new channel opens only when every open one is full.
CREATE FUNCTION tree.require_full_channels(p_old jsonb, p_channel integer) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    capacity bigint := tree.channel_capacity();
    old_size integer := (SELECT count(*) FROM jsonb_object_keys(coalesce(p_old, '{}')));
BEGIN
    IF p_channel - 1 >= old_size AND old_size > 0 AND EXISTS (
            SELECT FROM jsonb_each(p_old) AS entry WHERE (entry.value ->> 'user')::bigint < capacity) THEN
        RAISE EXCEPTION 'a new channel opens only when the others are full' USING ERRCODE = '42501';
    END IF;
END $$;

-- Replaces the node with p_new if it still holds p_expected (both in the stored form, null for none), and
-- answers whether it did. A player may only count themselves in one of a week's channels this way, once: a
-- game that joins the same week again (its record lost the join) moves them, taking back the earlier count
-- and the entry on the earlier channel's board.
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
    END IF;
    PERFORM tree.lock_paths(ARRAY[p_path]);
    current := tree.value_of(names);
    IF current IS DISTINCT FROM nullif(p_expected, 'null') THEN
        RETURN false;
    END IF;
    IF joining THEN
        PERFORM set_config('synchronous_commit', 'off', true);
        channel := tree.joined_channel(names, caller, current, p_new);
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

-- Tells of a join made by api.transact, and answers once it is on disk: the notice gives the transaction an id, so
-- that its commit waits for the log to be flushed up to it, and with it every commit that came before.
CREATE FUNCTION api.joined(p_path text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM tree.require_join_path(tree.names(p_path));
    PERFORM tree.notify(p_path, ARRAY[p_path]);
END $$;

-- Wrong secrets of a linked account count per account and address: five in a row from one address lock the account
-- for fifteen minutes there, and only there, so that nobody can lock its owner out from elsewhere.
ALTER TABLE accounts.links DROP COLUMN failed_tries, DROP COLUMN locked_until;
CREATE TABLE accounts.link_failures (
    provider text NOT NULL,
    account text NOT NULL,
    address text NOT NULL,
    failed_tries integer NOT NULL DEFAULT 0,
    locked_until timestamptz,
    PRIMARY KEY (provider, account, address),
    FOREIGN KEY (provider, account) REFERENCES accounts.links ON DELETE CASCADE
);

-- Where a database was set up before the game server, its linked accounts were proved without the address.
DROP FUNCTION IF EXISTS api.sign_in_with(text, text, text);
DROP FUNCTION IF EXISTS api.reauthenticate(text, text, text, text, text);
DROP FUNCTION IF EXISTS accounts.prove_link(text, text, text);

