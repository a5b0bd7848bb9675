-- A new anonymous user: its id, and the secret that its device keeps.
CREATE OR REPLACE FUNCTION api.create_user(OUT user_id text, OUT secret text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, ext AS $$
BEGIN
    -- The leading letter keeps an id from ever reading as a list index.
    user_id := 'u' || substr(encode(ext.gen_random_bytes(16), 'hex'), 1, 19);
    INSERT INTO accounts.users (id) VALUES (user_id);
    secret := accounts.new_device(user_id);
END $$;
