-- The saves one by one, each with its connection's number where it has one: [[user, secret, base, changes, number]].
CREATE OR REPLACE FUNCTION tree.update_each(p_saves jsonb) RETURNS TABLE (code text, message text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    save jsonb;
BEGIN
    IF jsonb_typeof(p_saves) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'the saves are not a list' USING ERRCODE = '22023';
    END IF;
    FOR save IN SELECT * FROM jsonb_array_elements(p_saves) LOOP
        code := NULL;
        message := NULL;
        BEGIN
            PERFORM api.update(save ->> 0, save ->> 1, save ->> 2, save -> 3, (save ->> 4)::bigint);
        EXCEPTION WHEN OTHERS THEN
            GET STACKED DIAGNOSTICS code = RETURNED_SQLSTATE, message = MESSAGE_TEXT;
        END;
        RETURN NEXT;
    END LOOP;
END $$;
