-- The providers of the signed-in user's linked accounts as the world holds them, which the device keeps in place of
-- those it held: they differ after a link whose answer was lost, or in a world restored from a backup made before it.
CREATE OR REPLACE FUNCTION api.linked_providers(p_user text, p_secret text) RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    RETURN accounts.providers_of(accounts.signed_in_caller(p_user, p_secret));
END $$;
