-- The notice that names each of these paths, one a line, without repeats; null where one notice cannot, which then
-- names their common ancestor.
CREATE OR REPLACE FUNCTION tree.notice_of(p_paths text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    named text := CASE cardinality(p_paths) WHEN 1 THEN p_paths[1]
                  ELSE (SELECT string_agg(DISTINCT changed, E'\n') FROM unnest(p_paths) AS changed) END;
BEGIN
    RETURN CASE WHEN octet_length(named) < 7900 THEN named END;
END $$;
