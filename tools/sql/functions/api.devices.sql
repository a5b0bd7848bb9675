-- The operator's list of a user's devices.
CREATE OR REPLACE FUNCTION api.devices(p_user text) RETURNS TABLE (device bigint, created_at timestamptz, seen_at timestamptz)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM accounts.require_operator();
    RETURN QUERY SELECT d.id, d.created_at, d.seen_at FROM accounts.devices d WHERE d.user_id = p_user ORDER BY d.id;
END $$;
