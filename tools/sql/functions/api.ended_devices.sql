-- Of the users and secrets that a game server's connections signed in with, given as [[user, secret], ...], the places
-- (from 0) of those whose secret proves its user no longer: their device was revoked, or their user deleted, while the
-- game server heard no notices.
CREATE OR REPLACE FUNCTION api.ended_devices(p_devices jsonb) RETURNS SETOF integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
    SELECT (d.place - 1)::integer
    FROM jsonb_array_elements(p_devices) WITH ORDINALITY AS d(device, place)
    WHERE NOT EXISTS (SELECT FROM accounts.proved(ARRAY[d.device->>0], ARRAY[d.device->>1]))
$$;
