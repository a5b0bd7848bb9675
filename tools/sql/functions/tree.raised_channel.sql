-- The week's counts as they now stand with channel p_channel (counted from 1) raised by one, or null when that
-- channel cannot take a player any more: it is full, or it would be a new channel while another has room.
CREATE OR REPLACE FUNCTION tree.raised_channel(p_current jsonb, p_channel integer) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    capacity bigint := tree.channel_capacity();
    key text := (p_channel - 1)::text;
    size integer;
BEGIN
    IF jsonb_typeof(p_current) IS DISTINCT FROM 'object' THEN
        RETURN NULL;
    END IF;
    size := (SELECT count(*) FROM jsonb_object_keys(p_current));
    IF p_channel <= size THEN
        IF jsonb_typeof(p_current -> key -> 'user') IS DISTINCT FROM 'number'
                OR (p_current -> key ->> 'user')::numeric >= capacity THEN
            RETURN NULL;
        END IF;
        RETURN jsonb_set(p_current, ARRAY[key, 'user'], to_jsonb((p_current -> key ->> 'user')::numeric + 1));
    END IF;
    IF p_channel > size + 1 OR EXISTS (
            SELECT FROM jsonb_each(p_current) AS entry WHERE (entry.value ->> 'user')::numeric < capacity) THEN
        RETURN NULL;
    END IF;
    RETURN p_current || jsonb_build_object(key, jsonb_build_object('user', 1));
END $$;
