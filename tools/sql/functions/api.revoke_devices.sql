-- The operator revokes one device of a user, or all of them when p_device is null; answers how many. The device's
-- next request is refused, and every game server closes its connections.
CREATE OR REPLACE FUNCTION api.revoke_devices(p_user text, p_device bigint) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    revoked integer;
BEGIN
    PERFORM accounts.require_operator();
    DELETE FROM accounts.devices d WHERE d.user_id = p_user AND (p_device IS NULL OR d.id = p_device);
    GET DIAGNOSTICS revoked = ROW_COUNT;
    IF revoked > 0 THEN
        PERFORM tree.notify_devices_ended(p_user);
    END IF;
    RETURN revoked;
END $$;
