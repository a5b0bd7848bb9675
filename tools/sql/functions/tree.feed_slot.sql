-- The decoding slot of the calling session, which goes with it.
CREATE OR REPLACE FUNCTION tree.feed_slot() RETURNS name
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT ('tree_feed_' || pg_backend_pid())::name
$$;
