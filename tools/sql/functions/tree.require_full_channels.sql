-- A new channel opens only when every open one is full.
CREATE OR REPLACE FUNCTION tree.require_full_channels(p_old jsonb, p_channel integer) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    capacity bigint := tree.channel_capacity();
    old_size integer := (SELECT count(*) FROM jsonb_object_keys(coalesce(p_old, '{}')));
BEGIN
    IF p_channel - 1 >= old_size AND old_size > 0 AND EXISTS (
            SELECT FROM jsonb_each(p_old) AS entry WHERE (entry.value ->> 'user')::bigint < capacity) THEN
        RAISE EXCEPTION 'a new channel opens only when the others are full' USING ERRCODE = '42501';
    END IF;
END $$;
