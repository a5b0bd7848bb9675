-- A value that every reader can read back: names that can be steps of a path (none empty, none holding a slash or a
-- control character, none longer than 128 bytes), numbers within a double, and maps nested at most 65 deep. The
-- operator's writes are not held to it: readers skip a row they cannot read.
CREATE OR REPLACE FUNCTION tree.require_readable(p_value jsonb) RETURNS void
LANGUAGE plpgsql IMMUTABLE SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    IF EXISTS (SELECT FROM tree.unreadable(ARRAY[p_value])) THEN
        RAISE EXCEPTION 'a value cannot be stored: a name, a number or its depth' USING ERRCODE = '22023';
    END IF;
END $$;
