-- Links a provider account to the signed-in user with the secret the player chose for it. Answers 'ok',
-- 'in_use' (another user owns the account), 'already_linked' (the user has an account of that provider)
-- or 'short' (the secret is below the floor of accounts.is_strong_secret).
CREATE OR REPLACE FUNCTION api.link(p_user text, p_secret text, p_provider text, p_account text, p_chosen text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, ext AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
BEGIN
    PERFORM pg_advisory_xact_lock(hashtextextended(p_provider || '/' || p_account, 2027));
    IF EXISTS (SELECT FROM accounts.links WHERE provider = p_provider AND account = p_account AND user_id <> caller) THEN
        RETURN 'in_use';
    END IF;
    IF EXISTS (SELECT FROM accounts.links WHERE provider = p_provider AND user_id = caller) THEN
        RETURN 'already_linked';
    END IF;
    IF NOT accounts.is_strong_secret(p_chosen) THEN
        RETURN 'short';
    END IF;
    INSERT INTO accounts.links (provider, account, user_id, secret_hash)
        VALUES (p_provider, p_account, caller, ext.crypt(p_chosen, ext.gen_salt('bf', 8)));
    RETURN 'ok';
END $$;
