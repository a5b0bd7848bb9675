-- Whether a write at the path, of the value, would put anything into the mail that the operator sends one player
-- (their record's mail_data/mail_list): their game writes only which of it was read, claimed and deleted.
CREATE OR REPLACE FUNCTION tree.writes_operators_mail(p_names text[], p_value jsonb) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_names[1] = 'user_data_live' AND CASE
        WHEN cardinality(p_names) >= 4 THEN p_names[3] = 'mail_data' AND p_names[4] = 'mail_list'
        WHEN cardinality(p_names) = 3 THEN p_names[3] = 'mail_data' AND jsonb_typeof(p_value) = 'object'
                                           AND p_value ? 'mail_list'
        WHEN cardinality(p_names) = 2 THEN jsonb_typeof(p_value -> 'mail_data') = 'object'
                                           AND p_value -> 'mail_data' ? 'mail_list'
        ELSE false END, false)
$$;
