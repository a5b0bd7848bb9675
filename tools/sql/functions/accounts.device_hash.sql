-- The digest that a device's secret is kept as, with the device's own salt.
CREATE OR REPLACE FUNCTION accounts.device_hash(p_salt text, p_secret text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT encode(ext.digest(p_salt || coalesce(p_secret, ''), 'sha256'), 'hex')
$$;
