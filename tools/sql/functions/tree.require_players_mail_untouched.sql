-- Refuses a player's write that would put anything into the mail that the operator sends them. Every save checks it,
-- so it takes its callers' search_path rather than paying for its own.
CREATE OR REPLACE FUNCTION tree.require_players_mail_untouched(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF tree.writes_operators_mail(p_names, p_value) THEN
        RAISE EXCEPTION 'the mail in a player''s record is the operator''s to send' USING ERRCODE = '42501';
    END IF;
END $$;
