-- The values among these that a reader could not read back (see `tree.require_readable`); a null value removes a node
-- and is never among them.
CREATE OR REPLACE FUNCTION tree.unreadable(p_values jsonb[]) RETURNS SETOF jsonb
LANGUAGE sql IMMUTABLE AS $$
    SELECT v FROM unnest(p_values) AS v
    WHERE v <> 'null'
      AND (jsonb_path_exists(v, 'lax $.** ? (@.type() == "object").keyvalue() ? (@.key == "" || @.key like_regex "[/\\u0001-\\u001f]")')
           OR EXISTS (SELECT FROM jsonb_path_query(v, 'lax $.** ? (@.type() == "object").keyvalue().key') AS name
                      WHERE octet_length(name #>> '{}') > 128)
           OR jsonb_path_exists(v, 'lax $.** ? (@.type() == "number" && (@ > 1.7976931348623157e308 || @ < -1.7976931348623157e308))')
           OR jsonb_path_exists(v, 'lax $.**{66 to last}'))
$$;
