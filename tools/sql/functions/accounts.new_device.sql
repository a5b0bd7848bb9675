-- A new device secret for the user, in the clear once, to be kept by the device.
CREATE OR REPLACE FUNCTION accounts.new_device(p_user text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, ext AS $$
DECLARE
    secret text := encode(ext.gen_random_bytes(32), 'hex');
    salt text := encode(ext.gen_random_bytes(16), 'hex');
BEGIN
    INSERT INTO accounts.devices (user_id, salt, secret_hash) VALUES (p_user, salt, accounts.device_hash(salt, secret));
    RETURN secret;
END $$;
