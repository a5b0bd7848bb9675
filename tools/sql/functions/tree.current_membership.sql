-- The channel that the user counts in this week, counted from 1, or null; a row older than half a year is of the same
-- week of an earlier year.
CREATE OR REPLACE FUNCTION tree.current_membership(p_week_path text, p_user text) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT channel FROM tree.channel_members
    WHERE week_path = p_week_path AND user_id = p_user AND joined_at > now() - interval '180 days'
$$;
