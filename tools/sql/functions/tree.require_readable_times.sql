-- Refuses the operator's maintenance window or ban whose times the games or the database could not read: a game that
-- cannot read one shows no window or ban, and the database's refusal of a banned player's board entries reads the
-- ban's times too, so such a write was stored, told as done and kept nobody out. Each of begin_at and end_at of
-- maintenance_live/maintenance, and created_at and ban_end_at of maintenance_live/black_list/<id>, is a text that both
-- read: a date, a time after it and a zone, as 2027-01-02T01:00:00Z. A ban's times name their zone: a game reads a
-- time without one in its player's own zone and the database in UTC, so the ban would end hours apart for the game and
-- for the boards. A removal (null) is taken.
CREATE OR REPLACE FUNCTION tree.require_readable_times(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog SET TimeZone = 'UTC' AS $$
DECLARE
    depth int := coalesce(array_length(p_names, 1), 0);
    field text := p_names[depth];
    child record;
    -- As the games read a time: year, month and day, then the time of day and the zone where they are given; the one
    -- group that it captures is the zone.
    readable constant text :=
        '^\s*\d{1,4}[-/.]\d{1,2}[-/.]\d{1,2}(?:[T ]\d{1,2}:\d{1,2}(?::\d{1,2}(?:\.\d+)?)?)?(Z|[+-]\d{1,2}(?::?\d{2})?)?\s*$';
BEGIN
    IF p_value IS NULL OR p_value = 'null' OR (depth > 0 AND p_names[1] <> 'maintenance_live') THEN
        RETURN;
    END IF;
    IF (depth = 3 AND p_names[2] = 'maintenance' AND field IN ('begin_at', 'end_at'))
        OR (depth = 4 AND p_names[2] = 'black_list' AND field IN ('created_at', 'ban_end_at')) THEN
        BEGIN
            IF jsonb_typeof(p_value) <> 'string' OR (p_value #>> '{}') !~ readable
                OR (p_value #>> '{}')::timestamptz IS NULL THEN
                RAISE invalid_datetime_format;
            END IF;
        EXCEPTION WHEN data_exception THEN
            RAISE EXCEPTION '% is %, which is no time that the games read: give it as 2027-01-02T01:00:00Z',
                array_to_string(p_names, '/'), p_value USING ERRCODE = '22007';
        END;
        IF p_names[2] = 'black_list' AND substring(p_value #>> '{}' FROM readable) IS NULL THEN
            RAISE EXCEPTION '% is %, which names no zone: each game reads it in its player''s own time zone, the '
                'database in UTC; give it as 2027-01-02T01:00:00Z', array_to_string(p_names, '/'), p_value
                USING ERRCODE = '22007';
        END IF;
        RETURN;
    END IF;
    -- Only the maintenance record and the bans hold times, no deeper than these.
    IF jsonb_typeof(p_value) <> 'object' OR depth >= 4 THEN
        RETURN;
    END IF;
    FOR child IN SELECT key, value FROM jsonb_each(p_value) LOOP
        PERFORM tree.require_readable_times(p_names || child.key, child.value);
    END LOOP;
END $$;
