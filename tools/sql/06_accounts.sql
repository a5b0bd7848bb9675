-- Secrets that guessing cannot find. A linked account's secret has a floor of length and kinds of character, and
-- wrong guesses of it count per account, wherever they come from: after a few, each further guess waits longer. A
-- device's secret is revoked when its account moves to another device, and the operator lists and revokes them.

-- A chosen secret takes at least eight characters of at least two kinds: lower-case letters, capitals, digits, and
-- everything else (signs, spaces, letters without case). Secrets linked before this floor keep proving their account.
CREATE FUNCTION accounts.is_strong_secret(p_secret text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT coalesce(length(p_secret) >= 8
        AND (p_secret ~ '[[:lower:]]')::int + (p_secret ~ '[[:upper:]]')::int + (p_secret ~ '[[:digit:]]')::int
            + (p_secret ~ '[^[:lower:][:upper:][:digit:]]')::int >= 2, false)
$$;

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

CREATE FUNCTION accounts.guess_wait(p_wrong_in_row integer) RETURNS interval
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT CASE WHEN p_wrong_in_row < 5 THEN interval '0'
                ELSE least(interval '1 second' * power(2, least(p_wrong_in_row - 5, 20)), interval '10 minutes') END
$$;

-- Proving a provider account by the secret chosen when it was linked. Answers 'ok', 'wrong' or 'locked'.
DROP FUNCTION IF EXISTS accounts.prove_link(text, text, text, text);
CREATE FUNCTION accounts.prove_link(p_provider text, p_account text, p_secret text) RETURNS text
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

-- Signs a device in with a provider account: the account's user when the secret proves it, else, when p_may_create
-- (the game server counts the players that each address makes), a new user who owns the account from now on with
-- that secret. The device gets a secret of its own, and the account's other devices lose theirs: the account has
-- moved. Answers the status 'ok', 'wrong', 'locked', 'short' (a new secret below the floor) or 'limit' (no new user
-- may be made), and whether the user is new.
DROP FUNCTION IF EXISTS api.sign_in_with(text, text, text, text);
CREATE FUNCTION api.sign_in_with(p_provider text, p_account text, p_secret text, p_may_create boolean,
                                 OUT status text, OUT user_id text, OUT device_secret text, OUT providers text[],
                                 OUT created boolean)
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
    device_secret := accounts.new_device(user_id);
    providers := accounts.providers_of(user_id);
END $$;

-- Proves again, from a device signed in as the user, that they own the provider account; its wrong secrets count with
-- everyone's. Answers as accounts.prove_link does, or 'mismatch' when the account is not the user's.
DROP FUNCTION IF EXISTS api.reauthenticate(text, text, text, text, text, text);
CREATE FUNCTION api.reauthenticate(p_user text, p_secret text, p_provider text, p_account text, p_chosen text)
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

-- Each device of a user, numbered, with when it was given its secret and when it last said hello.
ALTER TABLE accounts.devices ADD COLUMN id bigint GENERATED ALWAYS AS IDENTITY UNIQUE;
ALTER TABLE accounts.devices ADD COLUMN seen_at timestamptz;

-- Checks the device's secret, for the game server's sign-in of a connection, and notes when the device was seen.
CREATE OR REPLACE FUNCTION api.check_device(p_user text, p_secret text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM accounts.signed_in_caller(p_user, p_secret);
    UPDATE accounts.devices d SET seen_at = now()
    WHERE d.user_id = p_user AND d.secret_hash = accounts.device_hash(d.salt, p_secret);
END $$;

CREATE FUNCTION accounts.require_operator() RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
BEGIN
    IF NOT accounts.is_operator() THEN
        RAISE EXCEPTION 'only the operator may do this' USING ERRCODE = '42501';
    END IF;
END $$;

-- The operator's list of a user's devices.
CREATE FUNCTION api.devices(p_user text) RETURNS TABLE (device bigint, created_at timestamptz, seen_at timestamptz)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM accounts.require_operator();
    RETURN QUERY SELECT d.id, d.created_at, d.seen_at FROM accounts.devices d WHERE d.user_id = p_user ORDER BY d.id;
END $$;

-- The operator revokes one device of a user, or all of them when p_device is null; answers how many. The device's
-- next request is refused.
CREATE FUNCTION api.revoke_devices(p_user text, p_device bigint) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    revoked integer;
BEGIN
    PERFORM accounts.require_operator();
    DELETE FROM accounts.devices d WHERE d.user_id = p_user AND (p_device IS NULL OR d.id = p_device);
    GET DIAGNOSTICS revoked = ROW_COUNT;
    RETURN revoked;
END $$;

-- The operator removes a user whom nobody plays, such as one of many made up to crowd a board: their record, their
-- accounts and devices, and their entry and count in every channel that still counts them, so that the weeks' channels
-- hold only who plays there.
CREATE FUNCTION api.remove_user(p_user text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    record_path text := 'user_data_live/' || p_user;
    memberships tree.channel_members[];
    membership tree.channel_members;
    state_path text;
    counts jsonb;
    changed text[];
BEGIN
    PERFORM accounts.require_operator();
    PERFORM tree.names(record_path);
    memberships := ARRAY(SELECT m FROM tree.channel_members m
                         WHERE m.user_id = p_user AND m.joined_at > now() - interval '180 days');
    changed := ARRAY[record_path] || ARRAY(SELECT m.week_path || '/channel_state' FROM unnest(memberships) AS m)
        || ARRAY(SELECT m.week_path || '/c_' || m.channel || '/' || p_user FROM unnest(memberships) AS m);
    PERFORM tree.lock_paths(changed);
    FOREACH membership IN ARRAY memberships LOOP
        state_path := membership.week_path || '/channel_state';
        counts := tree.value_of(tree.names(state_path));
        IF (counts -> (membership.channel - 1)::text ->> 'user')::bigint > 0 THEN
            PERFORM tree.replace(tree.names(state_path), jsonb_set(counts, ARRAY[(membership.channel - 1)::text, 'user'],
                to_jsonb((counts -> (membership.channel - 1)::text ->> 'user')::bigint - 1)));
        END IF;
        PERFORM tree.replace(tree.names(membership.week_path || '/c_' || membership.channel || '/' || p_user), NULL);
    END LOOP;
    DELETE FROM tree.channel_members WHERE user_id = p_user;
    PERFORM tree.replace(tree.names(record_path), NULL);
    DELETE FROM accounts.users WHERE id = p_user;
    PERFORM tree.notify('', changed);
END $$;
