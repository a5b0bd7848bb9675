-- A new anonymous user: its id, and the secret that its device keeps. A sign-up named by the device's key (see
-- accounts.sign_ups) that has made its user already, whose device has not said hello since, is answered that user
-- again, with a new secret in place of the one whose answer was lost; `made` tells which. Where p_may_create is false,
-- as when the address has made its players for the hour, only such a sign-up asked again is answered, and otherwise
-- the user is null.
CREATE OR REPLACE FUNCTION api.create_user(p_key text DEFAULT NULL, p_may_create boolean DEFAULT true,
                                           OUT user_id text, OUT secret text, OUT made boolean)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, ext AS $$
DECLARE
    key_digest text := encode(ext.digest(p_key, 'sha256'), 'hex');
    earlier text;
BEGIN
    IF p_key IS NOT NULL AND p_key !~ '^[0-9a-f]{32,128}$' THEN
        RAISE EXCEPTION 'a sign-up''s key is 32 to 128 hexadecimal digits' USING ERRCODE = '22023';
    END IF;
    -- The leading letter keeps an id from ever reading as a list index.
    user_id := 'u' || substr(encode(ext.gen_random_bytes(16), 'hex'), 1, 19);
    made := p_may_create;
    IF p_may_create THEN
        INSERT INTO accounts.users (id) VALUES (user_id);
    END IF;
    IF p_key IS NOT NULL THEN
        DELETE FROM accounts.sign_ups s WHERE s.created_at < now() - interval '1 day';
        -- Another try of the same sign-up that runs meanwhile is waited for.
        IF p_may_create THEN
            INSERT INTO accounts.sign_ups AS s (key_hash, user_id) VALUES (key_digest, user_id)
            ON CONFLICT ON CONSTRAINT sign_ups_pkey DO UPDATE SET key_hash = s.key_hash
            RETURNING s.user_id INTO earlier;
        ELSE
            SELECT s.user_id INTO earlier FROM accounts.sign_ups s WHERE s.key_hash = key_digest FOR UPDATE;
        END IF;
        IF earlier IS DISTINCT FROM user_id AND earlier IS NOT NULL THEN
            IF EXISTS (SELECT FROM accounts.devices d WHERE d.user_id = earlier AND d.seen_at IS NOT NULL) THEN
                RAISE EXCEPTION 'this sign-up was answered, and its player has played' USING ERRCODE = '42501';
            END IF;
            DELETE FROM accounts.users u WHERE u.id = create_user.user_id;
            DELETE FROM accounts.devices d WHERE d.user_id = earlier;
            user_id := earlier;
            secret := accounts.new_device(earlier);
            made := false;
            RETURN;
        END IF;
    END IF;
    IF NOT p_may_create THEN
        user_id := NULL;
        RETURN;
    END IF;
    secret := accounts.new_device(user_id);
END $$;
