-- A week's boards take entries, and their removal, until the week ends by the database's clock, and for a grace after
-- it, in which a battle ended at the turn still reaches its board; after that, others have been paid by the final
-- standing. The week's occurrence is the first week of its number that ends after it began, with its first join: weeks
-- start on Monday (UTC), week 1 with the year's first Monday, and the days before it end the year before.
CREATE OR REPLACE FUNCTION tree.require_week_lasts(p_names text[]) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    week text := array_to_string(p_names[1:3], '/');
    week_number integer := substr(p_names[3], 3)::integer;
    begun timestamp := (SELECT w.begun_at AT TIME ZONE 'UTC' FROM tree.weeks w WHERE w.week_path = week);
    ends timestamp;
BEGIN
    -- A week never joined, or of a year long gone, has no entry that the player's join lets them write.
    IF begun IS NULL OR NOT isfinite(begun) THEN
        RETURN;
    END IF;
    SELECT min(monday + interval '7 days') INTO ends
    FROM (SELECT first_monday + (week_number - 1) * interval '7 days' AS monday, y
          FROM (SELECT make_date(y, 1, 1) + (8 - extract(isodow FROM make_date(y, 1, 1))::integer) % 7 AS first_monday, y
                FROM generate_series(extract(year FROM begun)::integer - 1, extract(year FROM begun)::integer + 1) AS y)
               AS years) AS weeks
    WHERE extract(year FROM monday) = y AND monday + interval '7 days' > begun;
    IF ends + interval '10 minutes' < now() AT TIME ZONE 'UTC' THEN
        RAISE EXCEPTION 'the raid week "%" is over: its boards took entries until % UTC', week,
            ends + interval '10 minutes' USING ERRCODE = '22023';
    END IF;
END $$;
