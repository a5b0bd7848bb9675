-- The user whom the call acts for, once the device's secret is proved: null for the operator, who acts for anyone, and
-- '' for a call that names no user and may only read what everyone reads. The device's secret is found by its user's
-- index whatever the size of the table when the look was planned, since the plan is kept.
CREATE OR REPLACE FUNCTION accounts.caller(p_user text, p_secret text) RETURNS text
LANGUAGE plpgsql STABLE SET enable_seqscan = off SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    IF p_user IS NOT NULL AND NOT accounts.is_operator()
            AND NOT EXISTS (SELECT FROM accounts.proved(ARRAY[p_user], ARRAY[p_secret])) THEN
        RAISE EXCEPTION 'the device is not signed in as this user' USING ERRCODE = '28000';
    END IF;
    RETURN CASE WHEN accounts.is_operator() THEN NULL WHEN p_user IS NULL THEN '' ELSE p_user END;
END $$;
