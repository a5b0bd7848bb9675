-- Replaces the node whole; a null value removes it. A row above the node is first split into its children.
CREATE OR REPLACE FUNCTION tree.replace(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM tree.replace_all(ARRAY[tree.row_key(p_names)], ARRAY[p_value]);
END $$;
