-- Refuses a call that is not the operator's.
CREATE OR REPLACE FUNCTION accounts.require_operator() RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
BEGIN
    IF NOT accounts.is_operator() THEN
        RAISE EXCEPTION 'only the operator may do this' USING ERRCODE = '42501';
    END IF;
END $$;
