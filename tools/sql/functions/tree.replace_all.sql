-- Replaces each node whole, by its row key; a null value removes it. No two of the keys may be the same or lie one
-- below the other. A row above a node is first split into its children, one level at a time down to the node; no row
-- lies below another, so one look at the rows above finds whether there is any to split, which there seldom is. Its
-- statements find their rows by the paths' index, scans ruled out (see tree.rows_of).
CREATE OR REPLACE FUNCTION tree.replace_all(p_keys text[], p_values jsonb[]) RETURNS void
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
