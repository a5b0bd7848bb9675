-- Signs a device in with a provider account: the account's user when the secret proves it, else, when p_may_create
-- (the game server counts the players that each address makes), a new user who owns the account from now on with
-- that secret. The device gets a secret of its own, and the account's other devices lose theirs, which every game
-- server hears of, to close their connections: the account has moved. Answers the status 'ok', 'wrong', 'locked',
-- 'short' (a new secret below the floor) or 'limit' (no new user may be made), and whether the user is new.
CREATE OR REPLACE FUNCTION api.sign_in_with(p_provider text, p_account text, p_secret text, p_may_create boolean,
                                            OUT status text, OUT user_id text, OUT device_secret text,
                                            OUT providers text[], OUT created boolean)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, ext AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtextextended(p_provider || '/' || p_account, 2027));
    SELECT l.user_id INTO user_id FROM accounts.links l WHERE l.provider = p_provider AND l.account = p_account;
    created := user_id IS NULL;
    IF created THEN
        IF NOT accounts.is_strong_secret(p_secret) THEN
            status := 'short';
            RETURN;
        END IF;
        IF NOT coalesce(p_may_create, false) THEN
            status := 'limit';
            RETURN;
        END IF;
        SELECT created.user_id INTO user_id FROM api.create_user() AS created;
        INSERT INTO accounts.links (provider, account, user_id, secret_hash)
            VALUES (p_provider, p_account, user_id, ext.crypt(p_secret, ext.gen_salt('bf', 8)));
        status := 'ok';
    ELSE
        status := accounts.prove_link(p_provider, p_account, p_secret);
        IF status <> 'ok' THEN
            user_id := NULL;
            RETURN;
        END IF;
    END IF;
    DELETE FROM accounts.devices d WHERE d.user_id = sign_in_with.user_id;
    IF FOUND THEN
        PERFORM tree.notify_devices_ended(user_id);
    END IF;
    device_secret := accounts.new_device(user_id);
    providers := accounts.providers_of(user_id);
END $$;
