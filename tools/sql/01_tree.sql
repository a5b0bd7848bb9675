-- The game's tree: each row is a path and the JSON of the whole node there, and no row lies below another.
-- Row keys are "/a/b", and "" for the root, so in the C collation the rows below K lie between "K/" and "K0".
-- Clients send values already in the stored form (no nulls, no empty containers, lists as maps by index);
-- what the server decides is who may read and write which path.

CREATE SCHEMA tree;

CREATE TABLE tree.nodes (
    path text COLLATE "C" PRIMARY KEY,
    value jsonb NOT NULL
);

-- Who counted themselves in which channel of a week's board. A week number comes back every year, so a
-- membership older than half a year belongs to an earlier occurrence of the week.
CREATE TABLE tree.channel_members (
    week_path text COLLATE "C" NOT NULL,
    user_id text NOT NULL,
    channel integer NOT NULL,
    joined_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (week_path, user_id)
);

CREATE FUNCTION tree.row_key(p_names text[]) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT CASE WHEN cardinality(p_names) = 0 THEN '' ELSE '/' || array_to_string(p_names, '/') END
$$;

CREATE FUNCTION tree.join_path(p_base text, p_child text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT CASE WHEN p_base = '' OR p_child = '' THEN p_base || p_child ELSE p_base || '/' || p_child END
$$;

-- Writes to overlapping paths take their locks in one global order, so they run one after the other
-- and never deadlock: each path locks its first four names exclusively and the shorter prefixes shared.
CREATE FUNCTION tree.lock_paths(p_paths text[]) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    entry record;
BEGIN
    FOR entry IN
        WITH prefixes AS (
            SELECT array_to_string(n[1:depth], '/') AS prefix, depth = least(cardinality(n), 4) AS exclusive
            FROM unnest(p_paths) AS p(path), tree.names(p.path) AS n,
                 generate_series(0, least(cardinality(n), 4)) AS depth)
        SELECT prefix, bool_or(exclusive) AS exclusive FROM prefixes GROUP BY prefix ORDER BY prefix
    LOOP
        IF entry.exclusive THEN
            PERFORM pg_advisory_xact_lock(hashtextextended(entry.prefix, 1967));
        ELSE
            PERFORM pg_advisory_xact_lock_shared(hashtextextended(entry.prefix, 1967));
        END IF;
    END LOOP;
END $$;

-- The node's rows: the one row at or above it, cut down to the node, or else every row below it, each
-- with its path relative to the node.
CREATE FUNCTION tree.rows_of(p_names text[]) RETURNS TABLE (path text, value jsonb)
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    key text := tree.row_key(p_names);
    found_key text;
    found_value jsonb;
BEGIN
    SELECT n.path, n.value INTO found_key, found_value FROM tree.nodes n
    WHERE n.path IN (SELECT tree.row_key(p_names[1:depth]) FROM generate_series(0, cardinality(p_names)) AS depth)
    ORDER BY length(n.path) DESC LIMIT 1;
    IF found_key IS NOT NULL THEN
        found_value := found_value #> p_names[cardinality(tree.names(ltrim(found_key, '/'))) + 1:];
        IF found_value IS NOT NULL THEN
            RETURN QUERY SELECT ''::text, found_value;
        END IF;
        RETURN;
    END IF;
    RETURN QUERY SELECT substr(n.path, length(key) + 2), n.value FROM tree.nodes n
        WHERE n.path > key || '/' AND n.path < key || '0' ORDER BY n.path;
END $$;

-- The node's value assembled whole; meant for the small nodes that transactions change.
CREATE FUNCTION tree.value_of(p_names text[]) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    result jsonb;
    entry record;
    relative text[];
BEGIN
    FOR entry IN SELECT * FROM tree.rows_of(p_names) LOOP
        IF entry.path = '' THEN
            RETURN entry.value;
        END IF;
        result := coalesce(result, '{}');
        relative := string_to_array(entry.path, '/');
        FOR depth IN 1 .. cardinality(relative) - 1 LOOP
            IF result #> relative[1:depth] IS NULL THEN
                result := jsonb_set(result, relative[1:depth], '{}');
            END IF;
        END LOOP;
        result := jsonb_set(result, relative, entry.value);
    END LOOP;
    RETURN result;
END $$;

-- Replaces the node whole; a null value removes it. A row above the node is first split into its children.
CREATE FUNCTION tree.replace(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    key text := tree.row_key(p_names);
    ancestor text;
    split jsonb;
BEGIN
    FOR depth IN 0 .. cardinality(p_names) - 1 LOOP
        ancestor := tree.row_key(p_names[1:depth]);
        DELETE FROM tree.nodes WHERE path = ancestor RETURNING value INTO split;
        IF jsonb_typeof(split) = 'object' THEN
            INSERT INTO tree.nodes (path, value)
                SELECT ancestor || '/' || child.key, child.value FROM jsonb_each(split) AS child
            ON CONFLICT (path) DO UPDATE SET value = excluded.value;
        END IF;
    END LOOP;
    DELETE FROM tree.nodes WHERE path = key OR (path > key || '/' AND path < key || '0');
    IF p_value IS NOT NULL AND p_value <> 'null' THEN
        INSERT INTO tree.nodes (path, value) VALUES (key, p_value)
        ON CONFLICT (path) DO UPDATE SET value = excluded.value;
    END IF;
END $$;
