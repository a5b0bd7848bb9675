-- The node's rows: the one row at or above it, cut down to the node, or else every row below it, each
-- with its path relative to the node.
--
-- A connection plans each statement of a PL/pgSQL function once, on the table as it is then, and keeps that plan. A
-- game server's connections make their first calls while a new world's table is nearly empty, where a scan of the
-- whole table is the cheapest plan for a look by path, and kept those plans while the table grew. Each statement of
-- this function and of the tree's other writes and checks that set `enable_seqscan = off` finds its few rows by the
-- paths' index, which is right at every size of the table, so scans are ruled out for them.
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
