-- Refuses a player whom the operator has banned (maintenance_live/black_list/<id>) from now until the ban's end: their
-- game shows the ban and goes no further, so a game that writes to a week's board or joins one all the same is no game
-- of ours. A ban holds from its created_at to its ban_end_at, each a date-time text (in UTC unless it names its zone);
-- one whose times cannot be read bans nobody, as the game ignores it.
CREATE OR REPLACE FUNCTION tree.require_unbanned(p_user text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog SET TimeZone = 'UTC' AS $$
DECLARE
    ban jsonb := tree.value_of(ARRAY['maintenance_live', 'black_list', p_user]);
    banned boolean := false;
BEGIN
    IF ban IS NULL OR jsonb_typeof(ban) <> 'object' THEN
        RETURN;
    END IF;
    BEGIN
        banned := now() > (ban ->> 'created_at')::timestamptz AND now() < (ban ->> 'ban_end_at')::timestamptz;
    EXCEPTION WHEN data_exception THEN
        banned := false;
    END;
    IF coalesce(banned, false) THEN
        RAISE EXCEPTION 'the player is banned until %', ban ->> 'ban_end_at' USING ERRCODE = '42501';
    END IF;
END $$;
