-- The saves that share a commit, stored in one go. Each save used to run `api.update` in a subtransaction of its own,
-- and most of a small save's cost was the statements of the functions it called, each started and ended by the
-- executor on its own: the device's secret, the value's names, the locks, the write, the record's size and the notice,
-- once a save. Where every save of a commit is a signed-in player's write within their own record, each save of
-- another player, each of those steps now runs once for the whole commit, over all its saves, with the same functions
-- that a save alone runs: the same checks, the same locks, in one order. Where any save is of another kind or any
-- check refuses one, nothing of the attempt is kept and each save is stored alone as before, so that a refused save
-- changes nothing of the others and is answered as it always was.
--
-- A statement over a list given as a parameter was planned again at each call, its plan for the list at hand looking
-- cheaper than one for any list: some 0.1 ms a statement. The functions below that hold such statements keep one plan,
-- which finds every row by an index whatever the list.

-- The users among these whose device's secret proves them, one row a pair that does.
CREATE FUNCTION accounts.proved(p_users text[], p_secrets text[]) RETURNS TABLE (user_id text)
LANGUAGE sql STABLE AS $$
    SELECT u.id FROM unnest(p_users, p_secrets) AS u(id, secret)
    WHERE EXISTS (SELECT FROM accounts.devices d
                  WHERE d.user_id = u.id AND d.secret_hash = accounts.device_hash(d.salt, u.secret))
$$;

-- The device's secret is found by its user's index whatever the size of the table when the look was planned, since
-- the plan is kept.
CREATE OR REPLACE FUNCTION accounts.caller(p_user text, p_secret text) RETURNS text
LANGUAGE plpgsql STABLE SET enable_seqscan = off SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    IF p_user IS NOT NULL AND NOT accounts.is_operator()
            AND NOT EXISTS (SELECT FROM accounts.proved(ARRAY[p_user], ARRAY[p_secret])) THEN
        RAISE EXCEPTION 'the device is not signed in as this user' USING ERRCODE = '28000';
    END IF;
    RETURN CASE WHEN accounts.is_operator() THEN NULL WHEN p_user IS NULL THEN '' ELSE p_user END;
END $$;

-- The values among these that a reader could not read back (see `tree.require_readable`); a null value removes a node
-- and is never among them.
CREATE FUNCTION tree.unreadable(p_values jsonb[]) RETURNS SETOF jsonb
LANGUAGE sql IMMUTABLE AS $$
    SELECT v FROM unnest(p_values) AS v
    WHERE v <> 'null'
      AND (jsonb_path_exists(v, 'lax $.** ? (@.type() == "object").keyvalue() ? (@.key == "" || @.key like_regex "[/\\u0001-\\u001f]")')
           OR EXISTS (SELECT FROM jsonb_path_query(v, 'lax $.** ? (@.type() == "object").keyvalue().key') AS name
                      WHERE octet_length(name #>> '{}') > 128)
           OR jsonb_path_exists(v, 'lax $.** ? (@.type() == "number" && (@ > 1.7976931348623157e308 || @ < -1.7976931348623157e308))')
           OR jsonb_path_exists(v, 'lax $.**{66 to last}'))
$$;

CREATE OR REPLACE FUNCTION tree.require_readable(p_value jsonb) RETURNS void
LANGUAGE plpgsql IMMUTABLE SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    IF EXISTS (SELECT FROM tree.unreadable(ARRAY[p_value])) THEN
        RAISE EXCEPTION 'a value cannot be stored: a name, a number or its depth' USING ERRCODE = '22023';
    END IF;
END $$;

-- Each of these players' whole record, as stored, is at most 2 MiB: the row of the whole record, or the rows below it.
CREATE FUNCTION tree.require_record_sizes(p_users text[]) RETURNS void
LANGUAGE plpgsql STABLE SET enable_seqscan = off SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    IF EXISTS (SELECT FROM unnest(p_users) AS u(id), LATERAL (SELECT '/user_data_live/' || u.id AS key) AS r
               WHERE coalesce((SELECT bytes FROM tree.nodes WHERE path = r.key), 0)
                     + coalesce((SELECT sum(bytes) FROM tree.nodes
                                 WHERE path > r.key || '/' AND path < r.key || '0'), 0)
                     > 2097152) THEN
        RAISE EXCEPTION 'the record is too large' USING ERRCODE = '54000';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION tree.require_record_size(p_user text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM tree.require_record_sizes(ARRAY[p_user]);
END $$;

-- Replaces each node whole, by its row key; a null value removes it. No two of the keys may be the same or lie one
-- below the other. A row above a node is first split into its children, one level at a time down to the node; no row
-- lies below another, so one look at the rows above finds whether there is any to split, which there seldom is. Its
-- statements find their rows by the paths' index, scans ruled out (see the migration that ruled them out).
CREATE FUNCTION tree.replace_all(p_keys text[], p_values jsonb[]) RETURNS void
LANGUAGE plpgsql SET enable_seqscan = off SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    ancestors text[];
    distinct_keys bigint;
BEGIN
    SELECT ARRAY(SELECT CASE WHEN depth = 0 THEN '' ELSE '/' || array_to_string(n.names[1:depth], '/') END
                 FROM unnest(p_keys) AS k(key), LATERAL (SELECT string_to_array(substr(k.key, 2), '/') AS names) AS n,
                      generate_series(0, cardinality(n.names) - 1) AS depth
                 WHERE k.key <> ''),
           CASE WHEN cardinality(p_keys) > 1 THEN (SELECT count(DISTINCT key) FROM unnest(p_keys) AS key) ELSE 1 END
    INTO ancestors, distinct_keys;
    IF p_keys && ancestors OR distinct_keys < cardinality(p_keys) THEN
        RAISE EXCEPTION 'the nodes replaced together overlap' USING ERRCODE = '22023';
    END IF;
    WHILE EXISTS (SELECT FROM tree.nodes WHERE path = ANY (ancestors)) LOOP
        WITH split AS (DELETE FROM tree.nodes WHERE path = ANY (ancestors) RETURNING path, value)
        INSERT INTO tree.nodes (path, value)
            SELECT split.path || '/' || child.key, child.value
            FROM split, jsonb_each(CASE WHEN jsonb_typeof(split.value) = 'object' THEN split.value END) AS child
        ON CONFLICT (path) DO UPDATE SET value = excluded.value;
    END LOOP;
    DELETE FROM tree.nodes n USING unnest(p_keys) AS k(key) WHERE n.path > k.key || '/' AND n.path < k.key || '0';
    IF array_position(p_values, NULL) IS NOT NULL OR 'null' = ANY (p_values) THEN
        DELETE FROM tree.nodes WHERE path IN (SELECT c.key FROM unnest(p_keys, p_values) AS c(key, value)
                                              WHERE c.value IS NULL OR c.value = 'null');
    END IF;
    INSERT INTO tree.nodes (path, value)
        SELECT c.key, c.value FROM unnest(p_keys, p_values) AS c(key, value) WHERE c.value <> 'null'
    ON CONFLICT (path) DO UPDATE SET value = excluded.value;
END $$;

CREATE OR REPLACE FUNCTION tree.replace(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM tree.replace_all(ARRAY[tree.row_key(p_names)], ARRAY[p_value]);
END $$;

-- The notice that names each of these paths, one a line, without repeats; null where one notice cannot, which then
-- names their common ancestor.
CREATE FUNCTION tree.notice_of(p_paths text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    named text := CASE cardinality(p_paths) WHEN 1 THEN p_paths[1]
                  ELSE (SELECT string_agg(DISTINCT changed, E'\n') FROM unnest(p_paths) AS changed) END;
BEGIN
    RETURN CASE WHEN octet_length(named) < 7900 THEN named END;
END $$;

CREATE OR REPLACE FUNCTION tree.notify(p_base text, p_paths text[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_logical_emit_message(true, 'tree_changed', coalesce(tree.notice_of(p_paths), p_base));
END $$;

-- The saves of [[user, secret, base, changes], ...] in one go, as each would be stored alone: true once all are, or
-- false, having written nothing, where any is not a signed-in player's write within their own record, or two are of
-- one player. Raises where
-- a check refuses any of them, two of them write at or below one another, or a lock they need is held: the saves
-- that wait for another's lock wait alone, as before, so that where that wait ends in a deadlock only the save that
-- met it gives way. The devices' secrets are found by their users' index whatever the size of the table when the
-- look was planned, as the tree's rows are.
CREATE FUNCTION tree.store_together(p_saves jsonb) RETURNS boolean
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

-- The saves one by one, each in a subtransaction of its own, as before.
ALTER FUNCTION api.update_together(jsonb) SET SCHEMA tree;
ALTER FUNCTION tree.update_together(jsonb) RENAME TO update_each;

-- Several saves in one transaction, each as api.update would make it alone: [[user, secret, base, changes], ...], one
-- row a save in the same order, with the SQLSTATE and message of a save that failed (and changed nothing), or two
-- nulls. A save that met a deadlock answers 40P01 too, and its caller tries it again.
CREATE FUNCTION api.update_together(p_saves jsonb) RETURNS TABLE (code text, message text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    stored boolean := false;
BEGIN
    IF jsonb_typeof(p_saves) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'the saves are not a list' USING ERRCODE = '22023';
    END IF;
    BEGIN
        stored := tree.store_together(p_saves);
    EXCEPTION WHEN OTHERS THEN
        stored := false;
    END;
    IF stored THEN
        RETURN QUERY SELECT NULL::text, NULL::text FROM jsonb_array_elements(p_saves);
    ELSE
        RETURN QUERY SELECT * FROM tree.update_each(p_saves);
    END IF;
END $$;
