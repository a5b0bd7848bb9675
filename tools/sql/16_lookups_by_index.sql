-- A connection plans each statement of a PL/pgSQL function once, on the table as it is then, and keeps that plan until
-- the table is analyzed again. A game server's connections make their first saves while a new world's table is nearly
-- empty, or analyzed with a few dozen rows, and there a scan of the whole table is the cheapest plan for a look by path:
-- for the look for a row above the node above all, an EXISTS planned to stop at its first row. The connections kept
-- those plans while the table grew between two visits of autovacuum, which come a minute apart or later; since no row
-- lies above a new key, each key of a player's first save then read every row of every player. Each statement below
-- finds its few rows by the paths' index, which is right at every size of the table, so scans are ruled out for them:
-- their plans no longer hang on when the table was last analyzed.

-- The node's rows: the one row at or above it, cut down to the node, or else every row below it, each
-- with its path relative to the node.
CREATE OR REPLACE FUNCTION tree.rows_of(p_names text[]) RETURNS TABLE (path text, value jsonb)
LANGUAGE plpgsql STABLE SET search_path = pg_catalog SET enable_seqscan = off AS $$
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

-- A player's whole record, as stored, is at most 2 MiB.
CREATE OR REPLACE FUNCTION tree.require_record_size(p_user text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog SET enable_seqscan = off AS $$
DECLARE
    key text := '/user_data_live/' || p_user;
BEGIN
    IF (SELECT sum(bytes) FROM tree.nodes WHERE path = key OR (path > key || '/' AND path < key || '0')) > 2097152 THEN
        RAISE EXCEPTION 'the record is too large' USING ERRCODE = '54000';
    END IF;
END $$;

-- Replaces the node whole; a null value removes it. A row above the node is first split into its children. No row
-- lies below another, so one look at the rows above finds whether there is any to split, which there seldom is.
CREATE OR REPLACE FUNCTION tree.replace(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog SET enable_seqscan = off AS $$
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
