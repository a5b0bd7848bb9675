-- Accounts. A device proves its user with a random secret that the server gave it; a provider account
-- linked to a user carries a secret the player chose. Both are kept only as salted hashes.

CREATE SCHEMA accounts;

CREATE TABLE accounts.users (
    id text PRIMARY KEY,
    created_at timestamptz NOT NULL DEFAULT now()
);

-- Device secrets are long and random, so one salted digest suffices and each call checks it quickly.
CREATE TABLE accounts.devices (
    user_id text NOT NULL REFERENCES accounts.users ON DELETE CASCADE,
    salt text NOT NULL,
    secret_hash text NOT NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (user_id, secret_hash)
);

-- A chosen secret may be short, so it is hashed slowly, and wrong tries lock the account for a while.
CREATE TABLE accounts.links (
    provider text NOT NULL,
    account text NOT NULL,
    user_id text NOT NULL REFERENCES accounts.users ON DELETE CASCADE,
    secret_hash text NOT NULL,
    failed_tries integer NOT NULL DEFAULT 0,
    locked_until timestamptz,
    PRIMARY KEY (provider, account)
);
CREATE INDEX links_by_user ON accounts.links (user_id);

CREATE FUNCTION accounts.is_operator() RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT pg_has_role(session_user, 'brackenfell_operator', 'MEMBER')
$$;

CREATE FUNCTION accounts.device_hash(p_salt text, p_secret text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, ext AS $$
    SELECT encode(ext.digest(p_salt || coalesce(p_secret, ''), 'sha256'), 'hex')
$$;

-- The user whom the call acts for, once the device's secret is proved: null for the operator, who acts
-- for anyone, and '' for a call that names no user and may only read what everyone reads.
CREATE FUNCTION accounts.caller(p_user text, p_secret text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
BEGIN
    IF accounts.is_operator() THEN
        RETURN NULL;
    END IF;
    IF p_user IS NULL THEN
        RETURN '';
    END IF;
    IF NOT EXISTS (
            SELECT 1 FROM accounts.devices d
            WHERE d.user_id = p_user AND d.secret_hash = accounts.device_hash(d.salt, p_secret)) THEN
        RAISE EXCEPTION 'the device is not signed in as this user' USING ERRCODE = '28000';
    END IF;
    RETURN p_user;
END $$;

CREATE FUNCTION accounts.signed_in_caller(p_user text, p_secret text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.caller(p_user, p_secret);
BEGIN
    IF caller = '' THEN
        RAISE EXCEPTION 'nobody is signed in' USING ERRCODE = '28000';
    END IF;
    RETURN caller;
END $$;

-- A new device secret for the user, in the clear once, to be kept by the device.
CREATE FUNCTION accounts.new_device(p_user text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, ext AS $$
DECLARE
    secret text := encode(ext.gen_random_bytes(32), 'hex');
    salt text := encode(ext.gen_random_bytes(16), 'hex');
BEGIN
    INSERT INTO accounts.devices (user_id, salt, secret_hash) VALUES (p_user, salt, accounts.device_hash(salt, secret));
    RETURN secret;
END $$;
