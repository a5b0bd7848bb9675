-- Checks the device's secret as api.check_device does, for the game server's sign-in of a connection, and answers the
-- number of the connection's saves.
CREATE OR REPLACE FUNCTION api.sign_in_device(p_user text, p_secret text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM api.check_device(p_user, p_secret);
    RETURN nextval('accounts.sign_ins');
END $$;
