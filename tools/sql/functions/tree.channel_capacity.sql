-- The most players in one channel, as the operator set it and the game reads it.
CREATE OR REPLACE FUNCTION tree.channel_capacity() RETURNS bigint
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT coalesce((SELECT CASE WHEN jsonb_typeof(value) = 'number' THEN (value::text)::numeric::bigint END
                     FROM tree.nodes WHERE path = '/ranking/ranking_live/channel_limit'), 2000)
$$;
