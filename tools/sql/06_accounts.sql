-- Secrets that guessing cannot find. A linked account's secret has a floor of length and kinds of character, and
-- wrong guesses of it count per account, wherever they come from: after a few, each further guess waits longer. A
-- device's secret is revoked when its account moves to another device, and the operator lists and revokes them.

-- Wrong guesses of a linked account in a row, from any address. The first five are free; then each guess waits twice
-- as long as the one before after the last wrong one (1 s, 2 s, 4 s, ... up to ten minutes), and a guess that comes
-- sooner is answered 'locked' unchecked. A right secret, or a day without a wrong guess, starts the count again.
DROP TABLE accounts.link_failures;
CREATE TABLE accounts.link_guesses (
    provider text NOT NULL,
    account text NOT NULL,
    wrong_in_row integer NOT NULL DEFAULT 0,
    last_wrong_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (provider, account),
    FOREIGN KEY (provider, account) REFERENCES accounts.links ON DELETE CASCADE
);

-- The forms of these functions that counted wrong secrets per address.
DROP FUNCTION IF EXISTS accounts.prove_link(text, text, text, text);
DROP FUNCTION IF EXISTS api.sign_in_with(text, text, text, text);
DROP FUNCTION IF EXISTS api.reauthenticate(text, text, text, text, text, text);

-- Each device of a user, numbered, with when it was given its secret and when it last said hello.
ALTER TABLE accounts.devices ADD COLUMN id bigint GENERATED ALWAYS AS IDENTITY UNIQUE;
ALTER TABLE accounts.devices ADD COLUMN seen_at timestamptz;

-- Its functions, as they now stand, are in functions/.
