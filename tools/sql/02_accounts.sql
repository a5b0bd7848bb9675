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

-- Its functions, as they now stand, are in functions/.
