-- A save of a device that was signed out while it waited is refused. A save checks its device's secret first and
-- then waits for the locks of its paths, behind another write of the record; meanwhile a sign-in with the player's
-- account on another device may take the secret away and read the record. Stored after that read, the save would be
-- missing from the device the player now plays on, whose next save puts the older progress over it, though the first
-- device was told that it was stored. So once the saves hold their paths, their devices' rows are looked at again and
-- held until the saves commit: a device signed out by then has its save refused, and a sign-in that comes later waits
-- for the saves of the devices it signs out, and then reads what they stored.

-- As before, and first: refuses the saves (a null number is not checked) whose device is no longer signed in, and
-- holds the rows of those that are until the transaction ends.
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
