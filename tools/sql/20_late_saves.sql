-- A save that reaches the database after a later save of the same device changes nothing. A game whose call timed out
-- connects again, through another game server behind the same address where there are several, and saves what it holds
-- now; the save it gave up on may still be on its way, read by a game server that was held up (stopped, or starved of
-- the machine) and runs it once it goes on, over the later one that the game was told of. So each connection that
-- signs a device in is given a number, later connections higher ones, its saves carry it, and the device keeps the
-- highest that it has saved with: a save of a lower one is refused. The number is taken at the sign-in and written
-- only with the first save of each connection, so that a sign-in held up in the same way refuses nothing.

ALTER TABLE accounts.devices ADD COLUMN saved_sign_in bigint NOT NULL DEFAULT 0;
-- Owned by the column whose numbers it gives, so that it goes with the table to whoever owns it, in a restore too.
CREATE SEQUENCE accounts.sign_ins OWNED BY accounts.devices.saved_sign_in;

-- Checks the device's secret as api.check_device does, for the game server's sign-in of a connection, and answers the
-- number of the connection's saves.
CREATE FUNCTION api.sign_in_device(p_user text, p_secret text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM api.check_device(p_user, p_secret);
    RETURN nextval('accounts.sign_ins');
END $$;

-- Refuses the saves of these devices (a user, the secret and a connection's number each, in any order and as often;
-- a null number is not checked) where the device has saved through a later connection, and notes each number as the
-- device's latest. Called once the saves hold the locks of their paths: a later connection's save of the same paths
-- then either waits for them, or has been stored and noted already, and is seen. A device whose connection has saved
-- before is not written to.
CREATE FUNCTION accounts.take_sign_ins(p_users text[], p_secrets text[], p_sign_ins bigint[]) RETURNS void
LANGUAGE plpgsql SET enable_seqscan = off SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    late boolean;
BEGIN
    WITH noted AS (
        UPDATE accounts.devices d SET saved_sign_in = greatest(d.saved_sign_in, s.sign_in)
        FROM unnest(p_users, p_secrets, p_sign_ins) AS s(id, secret, sign_in)
        WHERE s.sign_in IS NOT NULL AND d.user_id = s.id AND d.secret_hash = accounts.device_hash(d.salt, s.secret)
          AND d.saved_sign_in <> s.sign_in
        RETURNING d.saved_sign_in > s.sign_in AS late)
    SELECT bool_or(noted.late) INTO late FROM noted;
    IF late THEN
        RAISE EXCEPTION 'a later connection of this device has saved since' USING ERRCODE = 'BF001';
    END IF;
END $$;

-- As api.update, for a connection whose sign-in gave it the number p_sign_in.
CREATE FUNCTION api.update(p_user text, p_secret text, p_base text, p_changes jsonb, p_sign_in bigint) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    change jsonb;
    full_path text;
    names text[];
    paths text[] := '{}';
BEGIN
    IF jsonb_typeof(p_changes) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'the changes are not a list' USING ERRCODE = '22023';
    END IF;
    FOR change IN SELECT * FROM jsonb_array_elements(p_changes) LOOP
        IF jsonb_typeof(change -> 0) IS DISTINCT FROM 'string' THEN
            RAISE EXCEPTION 'a change has no path' USING ERRCODE = '22023';
        END IF;
        full_path := tree.join_path(p_base, change ->> 0);
        names := tree.names(full_path);
        IF NOT tree.may_write(names, caller) THEN
            RAISE EXCEPTION 'permission denied for "%"', full_path USING ERRCODE = '42501';
        END IF;
        IF caller IS NOT NULL THEN
            PERFORM tree.require_readable(change -> 1);
            -- Only a board's entry has a shape to check, and its check reads the highest score.
            IF names[1] = 'ranking' THEN
                PERFORM tree.require_board_entry(names, nullif(change -> 1, 'null'));
            END IF;
        END IF;
        paths := paths || full_path;
    END LOOP;
    PERFORM tree.lock_paths(paths);
    IF caller IS NOT NULL AND p_sign_in IS NOT NULL THEN
        PERFORM accounts.take_sign_ins(ARRAY[p_user], ARRAY[p_secret], ARRAY[p_sign_in]);
    END IF;
    FOR change_index IN 1 .. cardinality(paths) LOOP
        PERFORM tree.replace(tree.names(paths[change_index]), p_changes -> (change_index - 1) -> 1);
    END LOOP;
    IF caller IS NOT NULL THEN
        PERFORM tree.require_record_size(caller);
    END IF;
    PERFORM tree.notify(p_base, paths);
END $$;

CREATE OR REPLACE FUNCTION api.update(p_user text, p_secret text, p_base text, p_changes jsonb) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM api.update(p_user, p_secret, p_base, p_changes, NULL);
END $$;

-- The saves that share a commit: [[user, secret, base, changes, number], ...], as each would be stored alone.
CREATE OR REPLACE FUNCTION tree.store_together(p_saves jsonb) RETURNS boolean
LANGUAGE plpgsql SET enable_seqscan = off SET lock_timeout = '1ms' SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    paths text[];
    owners text[];
    secrets text[];
    sign_ins bigint[];
    changed jsonb[];
    bases text[];
    shapely boolean;
BEGIN
    IF accounts.is_operator() THEN
        RETURN false;
    END IF;
    -- A change a row, in the saves' order; a save that is not a list of changes leaves none, and is counted out. Each
    -- save is of another player, so that each record's size is checked after its one save, as alone.
    SELECT array_agg(tree.join_path(s.save ->> 2, c.change ->> 0) ORDER BY s.at, c.at),
           array_agg(s.save ->> 0 ORDER BY s.at, c.at), array_agg(s.save ->> 1 ORDER BY s.at, c.at),
           array_agg((s.save ->> 4)::bigint ORDER BY s.at, c.at),
           array_agg(c.change -> 1 ORDER BY s.at, c.at), array_agg(DISTINCT s.save ->> 2),
           count(DISTINCT s.at) = jsonb_array_length(p_saves) AND count(DISTINCT s.save ->> 0) = count(DISTINCT s.at)
               AND bool_and(jsonb_typeof(c.change -> 0) = 'string' AND s.save ->> 0 IS NOT NULL
                            AND s.save ->> 2 IS NOT NULL)
    INTO paths, owners, secrets, sign_ins, changed, bases, shapely
    FROM jsonb_array_elements(p_saves) WITH ORDINALITY AS s(save, at),
         jsonb_array_elements(CASE WHEN jsonb_typeof(s.save -> 3) = 'array' THEN s.save -> 3 END)
             WITH ORDINALITY AS c(change, at);
    IF NOT coalesce(shapely, false)
            OR (SELECT count(*) FROM accounts.proved(owners, secrets)) < cardinality(owners)
            OR EXISTS (SELECT FROM unnest(paths, owners) AS c(path, owner),
                                   LATERAL (SELECT tree.names(c.path) AS names OFFSET 0) AS n
                       WHERE n.names[1] IS DISTINCT FROM 'user_data_live' OR NOT tree.may_write(n.names, c.owner))
            OR EXISTS (SELECT FROM tree.unreadable(changed)) THEN
        RETURN false;
    END IF;
    PERFORM tree.lock_paths(paths);
    PERFORM accounts.take_sign_ins(owners, secrets, sign_ins);
    PERFORM tree.replace_all(
        ARRAY(SELECT '/' || p.path FROM unnest(paths) WITH ORDINALITY AS p(path, at) ORDER BY p.at), changed);
    PERFORM tree.require_record_sizes(ARRAY(SELECT DISTINCT owner FROM unnest(owners) AS owner));
    -- One notice of them all where it can name them all, or else one a save, as each would be told of alone.
    IF tree.notice_of(paths) IS NOT NULL THEN
        PERFORM tree.notify(bases[1], paths);
    ELSE
        PERFORM tree.notify(s.save ->> 2, ARRAY(SELECT tree.join_path(s.save ->> 2, c.change ->> 0)
                                                FROM jsonb_array_elements(s.save -> 3) AS c(change)))
        FROM jsonb_array_elements(p_saves) AS s(save);
    END IF;
    RETURN true;
END $$;

-- The saves one by one, each with its connection's number where it has one: [[user, secret, base, changes, number]].
CREATE OR REPLACE FUNCTION tree.update_each(p_saves jsonb) RETURNS TABLE (code text, message text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    save jsonb;
BEGIN
    IF jsonb_typeof(p_saves) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'the saves are not a list' USING ERRCODE = '22023';
    END IF;
    FOR save IN SELECT * FROM jsonb_array_elements(p_saves) LOOP
        code := NULL;
        message := NULL;
        BEGIN
            PERFORM api.update(save ->> 0, save ->> 1, save ->> 2, save -> 3, (save ->> 4)::bigint);
        EXCEPTION WHEN OTHERS THEN
            GET STACKED DIAGNOSTICS code = RETURNED_SQLSTATE, message = MESSAGE_TEXT;
        END;
        RETURN NEXT;
    END LOOP;
END $$;
