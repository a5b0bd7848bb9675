-- What the game and the operator may call. Each function runs as the schema's owner, checks who calls it
-- first, and tells every listener which paths changed once its transaction commits.

CREATE SCHEMA api;

-- One notice a call, of the changed paths one a line; when they do not fit in a notice, their common ancestor.
CREATE FUNCTION tree.notify(p_base text, p_paths text[]) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
    payload text := (SELECT string_agg(DISTINCT changed, E'\n') FROM unnest(p_paths) AS changed);
BEGIN
    PERFORM pg_notify('tree_changed', CASE WHEN octet_length(payload) < 7900 THEN payload ELSE p_base END);
END $$;

CREATE FUNCTION api.read(p_user text, p_secret text, p_path text) RETURNS TABLE (path text, value jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.caller(p_user, p_secret);
    names text[] := tree.names(p_path);
BEGIN
    IF NOT tree.may_read(names, caller) THEN
        RAISE EXCEPTION 'permission denied for "%"', p_path USING ERRCODE = '42501';
    END IF;
    RETURN QUERY SELECT * FROM tree.rows_of(names);
END $$;

-- Replaces each node of the list [[path relative to p_base, value or null], ...], all or none.
CREATE FUNCTION api.update(p_user text, p_secret text, p_base text, p_changes jsonb) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    change jsonb;
    full_path text;
    paths text[] := '{}';
BEGIN
    IF jsonb_typeof(p_changes) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'the changes are not a list' USING ERRCODE = '22023';
    END IF;
    FOR change IN SELECT * FROM jsonb_array_elements(p_changes) LOOP
        IF jsonb_typeof(change -> 0) IS DISTINCT FROM 'string' THEN
            RAISE EXCEPTION 'a change has no path' USING ERRCODE = '22023';
        END IF;
        full_path := tree.join_path(p_base, change ->> 0);
        IF NOT tree.may_write(tree.names(full_path), caller) THEN
            RAISE EXCEPTION 'permission denied for "%"', full_path USING ERRCODE = '42501';
        END IF;
        paths := paths || full_path;
    END LOOP;
    PERFORM tree.lock_paths(paths);
    FOR change IN SELECT * FROM jsonb_array_elements(p_changes) LOOP
        PERFORM tree.replace(tree.names(tree.join_path(p_base, change ->> 0)), change -> 1);
    END LOOP;
    PERFORM tree.notify(p_base, paths);
END $$;

-- Replaces the node with p_new if it still holds p_expected (both in the stored form, null for none), and
-- answers whether it did. A player may only count themselves in one of a week's channels this way, once: a
-- game that joins the same week again (its record lost the join) moves them, taking back the earlier count
-- and the entry on the earlier channel's board.
CREATE FUNCTION api.transact(p_user text, p_secret text, p_path text, p_expected jsonb, p_new jsonb) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    names text[] := tree.names(p_path);
    current jsonb;
    channel integer;
    earlier integer;
    week text := array_to_string(names[1:3], '/');
    changed text[] := ARRAY[p_path];
BEGIN
    IF caller IS NOT NULL THEN
        PERFORM tree.require_join_path(names);
    END IF;
    PERFORM tree.lock_paths(ARRAY[p_path]);
    current := tree.value_of(names);
    IF current IS DISTINCT FROM nullif(p_expected, 'null') THEN
        RETURN false;
    END IF;
    IF caller IS NOT NULL THEN
        channel := tree.joined_channel(names, caller, current, p_new);
        earlier := tree.current_membership(week, caller);
        IF earlier = channel THEN
            RETURN true;
        ELSIF earlier IS NOT NULL THEN
            p_new := jsonb_set(p_new, ARRAY[(earlier - 1)::text, 'user'],
                               to_jsonb((p_new -> (earlier - 1)::text ->> 'user')::bigint - 1));
            PERFORM tree.lock_paths(ARRAY[week || '/c_' || earlier || '/' || caller]);
            PERFORM tree.replace(names[1:3] || ('c_' || earlier) || caller, NULL);
            changed := changed || (week || '/c_' || earlier || '/' || caller);
        END IF;
        INSERT INTO tree.channel_members (week_path, user_id, channel) VALUES (week, caller, channel)
        ON CONFLICT (week_path, user_id) DO UPDATE SET channel = excluded.channel, joined_at = excluded.joined_at;
    END IF;
    PERFORM tree.replace(names, p_new);
    PERFORM tree.notify(CASE WHEN cardinality(changed) = 1 THEN p_path ELSE week END, changed);
    RETURN true;
END $$;

-- Reads a node that the caller means to change by api.transact in the same transaction, and holds off every other
-- write of it until that transaction ends, so that many games joining a week at once take turns.
CREATE FUNCTION api.read_for_change(p_user text, p_secret text, p_path text) RETURNS TABLE (path text, value jsonb)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    names text[] := tree.names(p_path);
BEGIN
    IF caller IS NOT NULL THEN
        PERFORM tree.require_join_path(names);
    END IF;
    PERFORM tree.lock_paths(ARRAY[p_path]);
    RETURN QUERY SELECT * FROM tree.rows_of(names);
END $$;

-- A new anonymous user: its id, and the secret that its device keeps.
CREATE FUNCTION api.create_user(OUT user_id text, OUT secret text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, ext AS $$
BEGIN
    -- The leading letter keeps an id from ever reading as a list index.
    user_id := 'u' || substr(encode(ext.gen_random_bytes(16), 'hex'), 1, 19);
    INSERT INTO accounts.users (id) VALUES (user_id);
    secret := accounts.new_device(user_id);
END $$;

-- Proving a provider account: the secret chosen when it was linked, with every wrong try counted; after
-- five in a row the account stays locked for fifteen minutes. Answers 'ok', 'wrong' or 'locked'.
CREATE FUNCTION accounts.prove_link(p_provider text, p_account text, p_secret text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, ext AS $$
DECLARE
    link accounts.links;
BEGIN
    SELECT * INTO link FROM accounts.links WHERE provider = p_provider AND account = p_account FOR UPDATE;
    IF link.locked_until > now() THEN
        RETURN 'locked';
    END IF;
    IF ext.crypt(coalesce(p_secret, ''), link.secret_hash) = link.secret_hash THEN
        UPDATE accounts.links SET failed_tries = 0, locked_until = NULL WHERE provider = p_provider AND account = p_account;
        RETURN 'ok';
    END IF;
    UPDATE accounts.links
    SET failed_tries = CASE WHEN link.failed_tries + 1 >= 5 THEN 0 ELSE link.failed_tries + 1 END,
        locked_until = CASE WHEN link.failed_tries + 1 >= 5 THEN now() + interval '15 minutes' END
    WHERE provider = p_provider AND account = p_account;
    RETURN 'wrong';
END $$;

CREATE FUNCTION accounts.providers_of(p_user text) RETURNS text[]
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT coalesce(array_agg(provider ORDER BY provider), '{}') FROM accounts.links WHERE user_id = p_user
$$;

-- Signs a device in with a provider account: the account's user when the secret proves it, else a new
-- user who owns the account from now on with that secret. The device gets a secret of its own.
CREATE FUNCTION api.sign_in_with(p_provider text, p_account text, p_secret text,
                                 OUT status text, OUT user_id text, OUT device_secret text, OUT providers text[])
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, ext AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtextextended(p_provider || '/' || p_account, 2027));
    SELECT l.user_id INTO user_id FROM accounts.links l WHERE l.provider = p_provider AND l.account = p_account;
    IF user_id IS NULL THEN
        IF length(coalesce(p_secret, '')) < 4 THEN
            status := 'short';
            RETURN;
        END IF;
        SELECT created.user_id INTO user_id FROM api.create_user() AS created;
        DELETE FROM accounts.devices d WHERE d.user_id = sign_in_with.user_id;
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
    device_secret := accounts.new_device(user_id);
    providers := accounts.providers_of(user_id);
END $$;

-- Links a provider account to the signed-in user with the secret the player chose for it. Answers 'ok',
-- 'in_use' (another user owns the account), 'already_linked' (the user has an account of that provider)
-- or 'short' (the secret has fewer than four characters).
CREATE FUNCTION api.link(p_user text, p_secret text, p_provider text, p_account text, p_chosen text) RETURNS text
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
    IF length(coalesce(p_chosen, '')) < 4 THEN
        RETURN 'short';
    END IF;
    INSERT INTO accounts.links (provider, account, user_id, secret_hash)
        VALUES (p_provider, p_account, caller, ext.crypt(p_chosen, ext.gen_salt('bf', 8)));
    RETURN 'ok';
END $$;

-- Proves again that the signed-in user owns the provider account. Answers as accounts.prove_link does,
-- or 'mismatch' when the account is not the user's.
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

-- Ends the user: their linked accounts, the secrets of their devices and their record, which nobody could reach any
-- more. Their entries stay on the boards of the weeks they played.
CREATE FUNCTION api.delete_user(p_user text, p_secret text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    record_path text := 'user_data_live/' || caller;
BEGIN
    PERFORM tree.lock_paths(ARRAY[record_path]);
    PERFORM tree.replace(tree.names(record_path), NULL);
    DELETE FROM accounts.users WHERE id = caller;
    PERFORM tree.notify(record_path, ARRAY[record_path]);
END $$;
