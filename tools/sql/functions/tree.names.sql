-- The steps of a path, on which every function of the tree relies: none empty or holding a control character, each
-- at most 128 bytes, at most 64 of them. A path of at most 128 bytes has no longer step, so only a longer path is
-- measured step by step.
CREATE OR REPLACE FUNCTION tree.names(p_path text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE AS $$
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
