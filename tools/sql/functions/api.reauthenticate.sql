-- Proves again, from a device signed in as the user, that they own the provider account; its wrong secrets count with
-- everyone's. Answers as accounts.prove_link does, or 'mismatch' when the account is not the user's.
CREATE OR REPLACE FUNCTION api.reauthenticate(p_user text, p_secret text, p_provider text, p_account text, p_chosen text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
BEGIN
    IF NOT EXISTS (SELECT FROM accounts.links WHERE provider = p_provider AND account = p_account AND user_id = caller) THEN
        RETURN 'mismatch';
    END IF;
    RETURN accounts.prove_link(p_provider, p_account, p_chosen);
END $$;
