-- The saves of [[user, secret, base, changes], ...] in one go, as each would be stored alone: true once all are, or
-- false, having written nothing, where any is not a signed-in player's write within their own record (whose mail from
-- the operator is not theirs), or two are of one player. Raises where a check refuses any of them, two of them write at
-- or below one another, or a lock they need is held: the saves that wait for another's lock wait alone, so that where
-- that wait ends in a deadlock only the save that met it gives way. The devices' secrets are found by their users'
-- index whatever the size of the table when the look was planned, as the tree's rows are.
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
            OR EXISTS (SELECT FROM unnest(paths, owners, changed) AS c(path, owner, value),
                                   LATERAL (SELECT tree.names(c.path) AS names OFFSET 0) AS n
                       WHERE n.names[1] IS DISTINCT FROM 'user_data_live' OR NOT tree.may_write(n.names, c.owner)
                             OR tree.writes_operators_mail(n.names, c.value))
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
