-- A player reads their own record and the mail to all; everyone reads the maintenance record and the boards. A path
-- too short to name a record compares as null: coalesce turns every such doubt into a refusal.
CREATE OR REPLACE FUNCTION tree.may_read(p_names text[], p_user text) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(p_user IS NULL
        OR (p_names[1] = 'user_data_live' AND (p_names[2] = p_user OR p_names[2] = 'mail_data'))
        OR p_names[1] IN ('maintenance_live', 'ranking'), false)
$$;
