-- The providers of the user's linked accounts, in order.
CREATE OR REPLACE FUNCTION accounts.providers_of(p_user text) RETURNS text[]
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT coalesce(array_agg(provider ORDER BY provider), '{}') FROM accounts.links WHERE user_id = p_user
$$;
