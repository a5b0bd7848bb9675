-- A save with its connection's number is the save as it would be without one, then one more step in the same
-- transaction: `accounts.take_sign_ins` for its device, which refuses it where the device has saved through a later
-- connection since. The save's paths stay locked until its commit, and the step locks the device's row itself, so a
-- later connection's save of the same paths is seen as before, and a refusal rolls the save back with it; a late save
-- that a rule of the save refuses as well is answered with that rule's refusal. So the rules of a save are written
-- once: `api.update` and `tree.store_together` are again as before the numbers, and the saves that share a commit take
-- their numbers once they are stored together, or else each alone within `api.update`.

-- Replaces each node of the list [[path relative to p_base, value or null], ...], all or none. Each change's path is
-- made and checked once; the writes go by the paths kept.
CREATE OR REPLACE FUNCTION api.update(p_user text, p_secret text, p_base text, p_changes jsonb) RETURNS void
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
    FOR change_index IN 1 .. cardinality(paths) LOOP
        PERFORM tree.replace(tree.names(paths[change_index]), p_changes -> (change_index - 1) -> 1);
    END LOOP;
    IF caller IS NOT NULL THEN
        PERFORM tree.require_record_size(caller);
    END IF;
    PERFORM tree.notify(p_base, paths);
END $$;

-- As api.update, for a connection whose sign-in gave it the number p_sign_in (the operator's saves have none).
CREATE OR REPLACE FUNCTION api.update(p_user text, p_secret text, p_base text, p_changes jsonb, p_sign_in bigint) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM api.update(p_user, p_secret, p_base, p_changes);
    IF p_sign_in IS NOT NULL AND NOT accounts.is_operator() THEN
        PERFORM accounts.take_sign_ins(ARRAY[p_user], ARRAY[p_secret], ARRAY[p_sign_in]);
    END IF;
END $$;

-- The saves of [[user, secret, base, changes], ...] in one go, as each would be stored alone: true once all are, or
-- false, having written nothing, where any is not a signed-in player's write within their own record, or two are of
-- one player. Raises where a check refuses any of them, two of them write at or below one another, or a lock they need
-- is held: the saves that wait for another's lock wait alone, so that where that wait ends in a deadlock only the save
-- that met it gives way. The devices' secrets are found by their users' index whatever the size of the table when the
-- look was planned, as the tree's rows are.
CREATE OR REPLACE FUNCTION tree.store_together(p_saves jsonb) RETURNS boolean
LANGUAGE plpgsql SET enable_seqscan = off SET lock_timeout = '1ms' SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    paths text[];
    owners text[];
    secrets text[];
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
           array_agg(c.change -> 1 ORDER BY s.at, c.at), array_agg(DISTINCT s.save ->> 2),
           count(DISTINCT s.at) = jsonb_array_length(p_saves) AND count(DISTINCT s.save ->> 0) = count(DISTINCT s.at)
               AND bool_and(jsonb_typeof(c.change -> 0) = 'string' AND s.save ->> 0 IS NOT NULL
                            AND s.save ->> 2 IS NOT NULL)
    INTO paths, owners, secrets, changed, bases, shapely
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

-- The numbers of the connections that the saves [[user, secret, base, changes, number], ...] came through, taken as
-- accounts.take_sign_ins takes them, once the saves are stored together. A device's row that another save holds
-- raises at once, as a path's lock does there, so that the saves are then stored alone and only the one that waits
-- for it waits.
CREATE FUNCTION tree.take_sign_ins_together(p_saves jsonb) RETURNS void
LANGUAGE plpgsql SET lock_timeout = '1ms' AS $$
BEGIN
    PERFORM accounts.take_sign_ins(array_agg(s.save ->> 0), array_agg(s.save ->> 1), array_agg((s.save ->> 4)::bigint))
    FROM jsonb_array_elements(p_saves) AS s(save);
END $$;

-- Several saves in one transaction, each as api.update would make it alone: [[user, secret, base, changes, number],
-- ...] (a save without a number, or with a null one, is not checked against later connections), one row a save in the
-- same order, with the SQLSTATE and message of a save that failed (and changed nothing), or two nulls. A save that met
-- a deadlock answers 40P01 too, and its caller tries it again. The saves stored one by one are those of
-- tree.update_each, each an api.update with its number.
CREATE OR REPLACE FUNCTION api.update_together(p_saves jsonb) RETURNS TABLE (code text, message text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    stored boolean := false;
BEGIN
    IF jsonb_typeof(p_saves) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'the saves are not a list' USING ERRCODE = '22023';
    END IF;
    BEGIN
        stored := tree.store_together(p_saves);
        IF stored THEN
            PERFORM tree.take_sign_ins_together(p_saves);
        END IF;
    EXCEPTION WHEN OTHERS THEN
        stored := false;
    END;
    IF stored THEN
        RETURN QUERY SELECT NULL::text, NULL::text FROM jsonb_array_elements(p_saves);
    ELSE
        RETURN QUERY SELECT * FROM tree.update_each(p_saves);
    END IF;
END $$;
