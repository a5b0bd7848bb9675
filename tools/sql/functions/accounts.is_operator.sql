-- Whether the call comes from the operator's login.
CREATE OR REPLACE FUNCTION accounts.is_operator() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT pg_has_role(session_user, 'brackenfell_operator', 'MEMBER')
$$;
