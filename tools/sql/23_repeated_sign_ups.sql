-- A new player's sign-up asked again, its answer lost with its connection, makes no second player. The device names
-- its sign-up with a random key of its own and sends it with every try; the first try makes the player, and a later
-- one with the same key, before the device has said hello with the secret it was given, is answered the same player
-- with a new secret in place of the one that was lost. Only the key's digest is kept, for a day.
CREATE TABLE accounts.sign_ups (
    key_hash text PRIMARY KEY,
    user_id text NOT NULL REFERENCES accounts.users ON DELETE CASCADE,
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX sign_ups_by_age ON accounts.sign_ups (created_at);

-- The form without the key, which a call without it still reaches.
DROP FUNCTION IF EXISTS api.create_user();

-- Its functions, as they now stand, are in functions/.
