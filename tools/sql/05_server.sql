-- The game server stands between the players and this database: it alone calls these functions, on behalf of
-- the player whose device secret it passes, and adds what a database cannot see (who is connected, from where,
-- how often). What follows stays the last line of the rules whatever the server lets through.

-- How often a player may move to another channel within one week, after their first join.
ALTER TABLE tree.channel_members ADD COLUMN moves integer NOT NULL DEFAULT 0;

-- Wrong secrets of a linked account count per account and address: five in a row from one address lock the account
-- for fifteen minutes there, and only there, so that nobody can lock its owner out from elsewhere.
ALTER TABLE accounts.links DROP COLUMN failed_tries, DROP COLUMN locked_until;
CREATE TABLE accounts.link_failures (
    provider text NOT NULL,
    account text NOT NULL,
    address text NOT NULL,
    failed_tries integer NOT NULL DEFAULT 0,
    locked_until timestamptz,
    PRIMARY KEY (provider, account, address),
    FOREIGN KEY (provider, account) REFERENCES accounts.links ON DELETE CASCADE
);

-- Where a database was set up before the game server, its linked accounts were proved without the address.
DROP FUNCTION IF EXISTS api.sign_in_with(text, text, text);
DROP FUNCTION IF EXISTS api.reauthenticate(text, text, text, text, text);
DROP FUNCTION IF EXISTS accounts.prove_link(text, text, text);

-- Its functions, as they now stand, are in functions/.
