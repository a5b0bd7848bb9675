-- Checks the device's secret as api.check_device does, for the game server's sign-in of a connection, and answers the
-- number of the connection's saves. A user that the world does not hold at all (made after the dump that it was
-- restored from) is refused with a code of its own, so that its game can say that the account is gone rather than
-- played on another device.
CREATE OR REPLACE FUNCTION api.sign_in_device(p_user text, p_secret text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    IF p_user IS NOT NULL AND NOT accounts.is_operator()
            AND NOT EXISTS (SELECT FROM accounts.users WHERE id = p_user) THEN
        RAISE EXCEPTION 'the world holds no such user' USING ERRCODE = 'BF002';
    END IF;
    PERFORM api.check_device(p_user, p_secret);
    RETURN nextval('accounts.sign_ins');
END $$;
