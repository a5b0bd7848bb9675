-- What the game and the operator may call. Each function runs as the schema's owner, checks who calls it
-- first, and tells every listener which paths changed once its transaction commits.

CREATE SCHEMA api;

-- One notice a call, of the changed paths one a line; when they do not fit in a notice, their common ancestor.
CREATE FUNCTION tree.notify(p_base text, p_paths text[]) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
    payload text := (SELECT string_agg(DISTINCT changed, E'\n') FROM unnest(p_paths) AS changed);
BEGIN
    PERFORM pg_notify('tree_changed', CASE WHEN octet_length(payload) < 7900 THEN payload ELSE p_base END);
END $$;

CREATE FUNCTION api.read(p_user text, p_secret text, p_path text) RETURNS TABLE (path text, value jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.caller(p_user, p_secret);
    names text[] := tree.names(p_path);
BEGIN
    IF NOT tree.may_read(names, caller) THEN
        RAISE EXCEPTION 'permission denied for "%"', p_path USING ERRCODE = '42501';
    END IF;
    RETURN QUERY SELECT * FROM tree.rows_of(names);
END $$;

-- A new anonymous user: its id, and the secret that its device keeps.
CREATE FUNCTION api.create_user(OUT user_id text, OUT secret text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, ext AS $$
BEGIN
    -- The leading letter keeps an id from ever reading as a list index.
    user_id := 'u' || substr(encode(ext.gen_random_bytes(16), 'hex'), 1, 19);
    INSERT INTO accounts.users (id) VALUES (user_id);
    secret := accounts.new_device(user_id);
END $$;

CREATE FUNCTION accounts.providers_of(p_user text) RETURNS text[]
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT coalesce(array_agg(provider ORDER BY provider), '{}') FROM accounts.links WHERE user_id = p_user
$$;

-- Ends the user: their linked accounts, the secrets of their devices and their record, which nobody could reach any
-- more. Their entries stay on the boards of the weeks they played.
CREATE FUNCTION api.delete_user(p_user text, p_secret text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    record_path text := 'user_data_live/' || caller;
BEGIN
    PERFORM tree.lock_paths(ARRAY[record_path]);
    PERFORM tree.replace(tree.names(record_path), NULL);
    DELETE FROM accounts.users WHERE id = caller;
    PERFORM tree.notify(record_path, ARRAY[record_path]);
END $$;
