-- Proving a provider account by the secret chosen when it was linked. Answers 'ok', 'wrong' or 'locked'.
CREATE OR REPLACE FUNCTION accounts.prove_link(p_provider text, p_account text, p_secret text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, ext AS $$
DECLARE
    link accounts.links;
    guesses accounts.link_guesses;
BEGIN
    SELECT * INTO link FROM accounts.links WHERE provider = p_provider AND account = p_account FOR UPDATE;
    SELECT * INTO guesses FROM accounts.link_guesses WHERE provider = p_provider AND account = p_account;
    IF guesses.last_wrong_at < now() - interval '1 day' THEN
        guesses.wrong_in_row := 0;
    END IF;
    IF now() < guesses.last_wrong_at + accounts.guess_wait(guesses.wrong_in_row) THEN
        RETURN 'locked';
    END IF;
    IF ext.crypt(coalesce(p_secret, ''), link.secret_hash) = link.secret_hash THEN
        DELETE FROM accounts.link_guesses WHERE provider = p_provider AND account = p_account;
        RETURN 'ok';
    END IF;
    INSERT INTO accounts.link_guesses AS g (provider, account, wrong_in_row) VALUES (p_provider, p_account, 1)
    ON CONFLICT (provider, account) DO UPDATE
        SET wrong_in_row = coalesce(guesses.wrong_in_row, 0) + 1, last_wrong_at = now();
    RETURN 'wrong';
END $$;
