-- Refuses the saves of these devices (a user, the secret and a connection's number each, in any order and as often;
-- a null number is not checked) where the device is no longer signed in as that user, or has saved through a later
-- connection, and notes each number as the device's latest. Called once the saves hold the locks of their paths: a
-- later connection's save of the same paths then either waits for them, or has been stored and noted already, and is
-- seen. The rows of the devices that are signed in stay held until the transaction ends, so that a sign-in with the
-- player's account on another device, which takes the secret away and then reads the record, waits for these saves
-- and reads what they stored; a device signed out while its save waited for the paths has the save refused, since the
-- device the player now plays on would never see it. A device whose connection has saved before is not written to.
CREATE OR REPLACE FUNCTION accounts.take_sign_ins(p_users text[], p_secrets text[], p_sign_ins bigint[]) RETURNS void
LANGUAGE plpgsql SET enable_seqscan = off SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    late boolean;
    signed_out boolean;
BEGIN
    WITH asked AS (
        SELECT DISTINCT s.id, s.secret FROM unnest(p_users, p_secrets, p_sign_ins) AS s(id, secret, sign_in)
        WHERE s.sign_in IS NOT NULL),
    held AS (
        SELECT d.id FROM accounts.devices d
        JOIN asked a ON d.user_id = a.id AND d.secret_hash = accounts.device_hash(d.salt, a.secret)
        FOR KEY SHARE OF d)
    SELECT (SELECT count(*) FROM asked) > (SELECT count(*) FROM held) INTO signed_out;
    IF signed_out THEN
        RAISE EXCEPTION 'the device is not signed in as this user' USING ERRCODE = '28000';
    END IF;
    WITH noted AS (
        UPDATE accounts.devices d SET saved_sign_in = greatest(d.saved_sign_in, s.sign_in)
        FROM unnest(p_users, p_secrets, p_sign_ins) AS s(id, secret, sign_in)
        WHERE s.sign_in IS NOT NULL AND d.user_id = s.id AND d.secret_hash = accounts.device_hash(d.salt, s.secret)
          AND d.saved_sign_in <> s.sign_in
        RETURNING d.saved_sign_in > s.sign_in AS late)
    SELECT bool_or(noted.late) INTO late FROM noted;
    IF late THEN
        RAISE EXCEPTION 'a later connection of this device has saved since' USING ERRCODE = 'BF001';
    END IF;
END $$;
