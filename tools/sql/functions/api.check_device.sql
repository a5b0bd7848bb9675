-- Checks the device's secret, for the game server's sign-in of a connection, and notes when the device was seen.
CREATE OR REPLACE FUNCTION api.check_device(p_user text, p_secret text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM accounts.signed_in_caller(p_user, p_secret);
    UPDATE accounts.devices d SET seen_at = now()
    WHERE d.user_id = p_user AND d.secret_hash = accounts.device_hash(d.salt, p_secret);
END $$;
