-- The users among these whose device's secret proves them, one row a pair that does.
CREATE OR REPLACE FUNCTION accounts.proved(p_users text[], p_secrets text[]) RETURNS TABLE (user_id text)
LANGUAGE sql STABLE AS $$
    SELECT u.id FROM unnest(p_users, p_secrets) AS u(id, secret)
    WHERE EXISTS (SELECT FROM accounts.devices d
                  WHERE d.user_id = u.id AND d.secret_hash = accounts.device_hash(d.salt, u.secret))
$$;
