-- Several saves in one transaction, each as api.update would make it alone: [[user, secret, base, changes], ...], one
-- row a save in the same order, with the SQLSTATE and message of a save that failed (and changed nothing), or two
-- nulls. Each save runs in a subtransaction of its own, so that a refused one rolls back alone; the others share the
-- one commit and its flush of the log. A save that met a deadlock answers 40P01 too, and its caller tries it again.
CREATE FUNCTION api.update_together(p_saves jsonb) RETURNS TABLE (code text, message text)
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
            PERFORM api.update(save ->> 0, save ->> 1, save ->> 2, save -> 3);
        EXCEPTION WHEN OTHERS THEN
            GET STACKED DIAGNOSTICS code = RETURNED_SQLSTATE, message = MESSAGE_TEXT;
        END;
        RETURN NEXT;
    END LOOP;
END $$;
