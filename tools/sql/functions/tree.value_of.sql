-- The node's value assembled whole; meant for the small nodes that transactions change.
CREATE OR REPLACE FUNCTION tree.value_of(p_names text[]) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    result jsonb;
    entry record;
    relative text[];
BEGIN
    FOR entry IN SELECT * FROM tree.rows_of(p_names) LOOP
        IF entry.path = '' THEN
            RETURN entry.value;
        END IF;
        result := coalesce(result, '{}');
        relative := string_to_array(entry.path, '/');
        FOR depth IN 1 .. cardinality(relative) - 1 LOOP
            IF result #> relative[1:depth] IS NULL THEN
                result := jsonb_set(result, relative[1:depth], '{}');
            END IF;
        END LOOP;
        result := jsonb_set(result, relative, entry.value);
    END LOOP;
    RETURN result;
END $$;
