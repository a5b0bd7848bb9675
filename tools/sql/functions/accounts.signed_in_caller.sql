-- As accounts.caller, for a call that only a signed-in player or the operator may make.
CREATE OR REPLACE FUNCTION accounts.signed_in_caller(p_user text, p_secret text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    caller text := accounts.caller(p_user, p_secret);
BEGIN
    IF caller = '' THEN
        RAISE EXCEPTION 'nobody is signed in' USING ERRCODE = '28000';
    END IF;
    RETURN caller;
END $$;
