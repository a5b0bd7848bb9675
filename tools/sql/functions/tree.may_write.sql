-- A player writes their own record, and their entry on a week's board only in the channel they count in that week.
CREATE OR REPLACE FUNCTION tree.may_write(p_names text[], p_user text) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(p_user IS NULL
        OR (p_names[1] = 'user_data_live' AND p_names[2] = p_user)
        OR (cardinality(p_names) >= 5 AND p_names[1] = 'ranking' AND p_names[2] = 'ranking_live'
            AND p_names[3] ~ '^w_[0-9]+$' AND p_names[5] = p_user
            AND p_names[4] = 'c_' || tree.current_membership(array_to_string(p_names[1:3], '/'), p_user)), false)
$$;
