-- A small save's cost in the database was mostly calls of the tree's small functions, not its rows: a call of a SQL
-- function with a SET clause cost 30 to 40 microseconds, where the planner would otherwise have inlined it, and one of
-- a PL/pgSQL function 5 microseconds for saving and restoring the setting; a save made some twenty such calls. The
-- one-line SQL functions below are called only from the functions of these schemas, which all run with
-- `search_path = pg_catalog`: without a SET clause of their own the planner inlines them into those callers, where they
-- resolve every name as before. A row's key is as stable as `array_to_string`, which an immutable function could not
-- be inlined with. Every check stays; each runs once a change rather than three or four times.

ALTER FUNCTION tree.row_key(text[]) STABLE RESET ALL;
ALTER FUNCTION tree.join_path(text, text) RESET ALL;
ALTER FUNCTION tree.current_membership(text, text) RESET ALL;
ALTER FUNCTION tree.may_read(text[], text) RESET ALL;
ALTER FUNCTION tree.may_write(text[], text) RESET ALL;
ALTER FUNCTION accounts.is_operator() RESET ALL;
ALTER FUNCTION accounts.device_hash(text, text) RESET ALL;

-- The steps of a path, on which every function of the tree relies: none empty or holding a control character, each
-- at most 128 bytes, at most 64 of them. A path of at most 128 bytes has no longer step, so only a longer path is
-- measured step by step.
CREATE OR REPLACE FUNCTION tree.names(p_path text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    result text[] := CASE WHEN p_path = '' THEN '{}'::text[] ELSE string_to_array(p_path, '/') END;
    name text;
BEGIN
    IF result IS NULL OR cardinality(result) > 64 OR p_path ~ '[\x01-\x1f]'
            OR (p_path <> '' AND (left(p_path, 1) = '/' OR right(p_path, 1) = '/' OR strpos(p_path, '//') > 0)) THEN
        RAISE EXCEPTION 'invalid path "%"', p_path USING ERRCODE = '22023';
    END IF;
    IF octet_length(p_path) > 128 THEN
        FOREACH name IN ARRAY result LOOP
            IF octet_length(name) > 128 THEN
                RAISE EXCEPTION 'invalid path "%"', p_path USING ERRCODE = '22023';
            END IF;
        END LOOP;
    END IF;
    RETURN result;
END $$;

-- Writes to overlapping paths take their locks in one global order, so they run one after the other and never
-- deadlock: each path locks its first four names exclusively and the shorter prefixes shared. The order is the bytes'
-- (a prefix before what extends it), so that one path's locks, the common case, are taken in the order they are named.
CREATE OR REPLACE FUNCTION tree.lock_paths(p_paths text[]) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    path text;
    names text[];
    locked integer;
    prefix text;
    prefixes text[] := '{}';
    exclusives boolean[] := '{}';
    entry record;
BEGIN
    FOREACH path IN ARRAY p_paths LOOP
        names := tree.names(path);
        locked := least(cardinality(names), 4);
        prefix := '';
        FOR depth IN 0 .. locked LOOP
            IF depth > 0 THEN
                prefix := CASE WHEN depth = 1 THEN names[1] ELSE prefix || '/' || names[depth] END;
            END IF;
            prefixes := prefixes || prefix;
            exclusives := exclusives || (depth = locked);
        END LOOP;
    END LOOP;
    IF cardinality(p_paths) > 1 THEN
        SELECT array_agg(p.prefix ORDER BY p.prefix COLLATE "C"), array_agg(p.exclusive ORDER BY p.prefix COLLATE "C")
        INTO prefixes, exclusives
        FROM (SELECT u.prefix, bool_or(u.exclusive) AS exclusive
              FROM unnest(prefixes, exclusives) AS u(prefix, exclusive) GROUP BY u.prefix) AS p;
    END IF;
    FOR i IN 1 .. cardinality(prefixes) LOOP
        IF exclusives[i] THEN
            PERFORM pg_advisory_xact_lock(hashtextextended(prefixes[i], 1967));
        ELSE
            PERFORM pg_advisory_xact_lock_shared(hashtextextended(prefixes[i], 1967));
        END IF;
    END LOOP;
END $$;

-- Replaces the node whole; a null value removes it. A row above the node is first split into its children. No row
-- lies below another, so one look at the rows above finds whether there is any to split, which there seldom is.
CREATE OR REPLACE FUNCTION tree.replace(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    key text := tree.row_key(p_names);
    ancestors text[] := CASE WHEN cardinality(p_names) = 0 THEN '{}'::text[] ELSE '{""}'::text[] END;
    ancestor text;
    split jsonb;
BEGIN
    FOR depth IN 1 .. cardinality(p_names) - 1 LOOP
        ancestors := ancestors || (ancestors[depth] || '/' || p_names[depth]);
    END LOOP;
    IF EXISTS (SELECT FROM tree.nodes WHERE path = ANY (ancestors)) THEN
        FOREACH ancestor IN ARRAY ancestors LOOP
            DELETE FROM tree.nodes WHERE path = ancestor RETURNING value INTO split;
            IF jsonb_typeof(split) = 'object' THEN
                INSERT INTO tree.nodes (path, value)
                    SELECT ancestor || '/' || child.key, child.value FROM jsonb_each(split) AS child
                ON CONFLICT (path) DO UPDATE SET value = excluded.value;
            END IF;
        END LOOP;
    END IF;
    DELETE FROM tree.nodes WHERE path > key || '/' AND path < key || '0';
    IF p_value IS NULL OR p_value = 'null' THEN
        DELETE FROM tree.nodes WHERE path = key;
    ELSE
        INSERT INTO tree.nodes (path, value) VALUES (key, p_value)
        ON CONFLICT (path) DO UPDATE SET value = excluded.value;
    END IF;
END $$;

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
