-- The path of p_child below p_base, either of which may be the root's ''.
CREATE OR REPLACE FUNCTION tree.join_path(p_base text, p_child text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_base = '' OR p_child = '' THEN p_base || p_child ELSE p_base || '/' || p_child END
$$;
