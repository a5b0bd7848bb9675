-- Replaces the node whole, as tree.replace_all replaces many; a null value removes it.
CREATE OR REPLACE FUNCTION tree.replace(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM tree.replace_all(ARRAY[tree.row_key(p_names)], ARRAY[p_value]);
END $$;
