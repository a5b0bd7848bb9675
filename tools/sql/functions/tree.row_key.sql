-- The row key of a node's names: "/a/b", and "" for the root. Stable rather than immutable, as array_to_string is,
-- so that the planner can inline it into its callers.
CREATE OR REPLACE FUNCTION tree.row_key(p_names text[]) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN cardinality(p_names) = 0 THEN '' ELSE '/' || array_to_string(p_names, '/') END
$$;
