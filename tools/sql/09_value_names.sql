-- A value that every reader can read back: names that can be steps of a path (none empty, none holding a slash or a
-- control character, none longer than 128 bytes), numbers within a double, and maps nested at most 65 deep. The
-- operator's writes are not held to it: readers skip a row they cannot read. A path expression has no length of a text
-- in bytes, so the names are measured one by one.
CREATE OR REPLACE FUNCTION tree.require_readable(p_value jsonb) RETURNS void
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
BEGIN
    IF p_value IS NULL OR p_value = 'null' THEN
        RETURN;
    END IF;
    IF jsonb_path_exists(p_value, 'lax $.** ? (@.type() == "object").keyvalue() ? (@.key == "" || @.key like_regex "[/\\u0001-\\u001f]")')
            OR EXISTS (SELECT FROM jsonb_path_query(p_value, 'lax $.** ? (@.type() == "object").keyvalue().key') AS name
                       WHERE octet_length(name #>> '{}') > 128)
            OR jsonb_path_exists(p_value, 'lax $.** ? (@.type() == "number" && (@ > 1.7976931348623157e308 || @ < -1.7976931348623157e308))')
            OR jsonb_path_exists(p_value, 'lax $.**{66 to last}') THEN
        RAISE EXCEPTION 'a value cannot be stored: a name, a number or its depth' USING ERRCODE = '22023';
    END IF;
END $$;
