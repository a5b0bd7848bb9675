-- Several saves in one transaction, each as api.update would make it alone: [[user, secret, base, changes, number],
-- ...] (a save without a number, or with a null one, is not checked against later connections), one row a save in the
-- same order, with the SQLSTATE and message of a save that failed (and changed nothing), or two nulls. A save that met
-- a deadlock answers 40P01 too, and its caller tries it again. The saves stored one by one are those of
-- tree.update_each, each an api.update with its number.
CREATE OR REPLACE FUNCTION api.update_together(p_saves jsonb) RETURNS TABLE (code text, message text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    stored boolean := false;
BEGIN
    IF jsonb_typeof(p_saves) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'the saves are not a list' USING ERRCODE = '22023';
    END IF;
    BEGIN
        stored := tree.store_together(p_saves);
        IF stored THEN
            PERFORM tree.take_sign_ins_together(p_saves);
        END IF;
    EXCEPTION WHEN OTHERS THEN
        stored := false;
    END;
    IF stored THEN
        RETURN QUERY SELECT NULL::text, NULL::text FROM jsonb_array_elements(p_saves);
    ELSE
        RETURN QUERY SELECT * FROM tree.update_each(p_saves);
    END IF;
END $$;
