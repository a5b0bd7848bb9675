-- At full speed a game server's saves wait for the database's processes, which need a core each: a small save cost
-- its connection some 0.25 ms of the machine, of which each call of a PL/pgSQL function with a SET clause of its own
-- spent a few microseconds saving and restoring the setting, and a save made about ten such calls. The functions below
-- are called only from the functions of these schemas, all of which run with `search_path = pg_catalog`, so without
-- a clause of their own they resolve every name as before. Those that rule scans out keep that setting.

ALTER FUNCTION tree.names(text) RESET search_path;
ALTER FUNCTION tree.lock_paths(text[]) RESET search_path;
ALTER FUNCTION tree.require_readable(jsonb) RESET search_path;
ALTER FUNCTION accounts.caller(text, text) RESET search_path;
ALTER FUNCTION accounts.signed_in_caller(text, text) RESET search_path;
ALTER FUNCTION tree.replace(text[], jsonb) RESET search_path;
ALTER FUNCTION tree.require_record_size(text) RESET search_path;

-- The notice of a change: a save of one path tells of that path, without the sort that drops a list's repeats.
CREATE OR REPLACE FUNCTION tree.notify(p_base text, p_paths text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    payload text := CASE WHEN cardinality(p_paths) = 1 THEN p_paths[1]
                         ELSE (SELECT string_agg(DISTINCT changed, E'\n') FROM unnest(p_paths) AS changed) END;
BEGIN
    PERFORM pg_logical_emit_message(true, 'tree_changed', CASE WHEN octet_length(payload) < 7900 THEN payload ELSE p_base END);
END $$;

-- A save, with every check of `api.update`, for the functions of these schemas: the saves that share a commit call
-- it once each without a change of user and setting around each. Each path is checked once, by `tree.names`; the
-- writes split the paths so checked as it does.
CREATE FUNCTION tree.update(p_user text, p_secret text, p_base text, p_changes jsonb) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    change jsonb;
    full_path text;
    names text[];
    paths text[] := '{}';
BEGIN
    IF jsonb_typeof(p_changes) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'the changes are not a list' USING ERRCODE = '22023';
    END IF;
    FOR change IN SELECT * FROM jsonb_array_elements(p_changes) LOOP
        IF jsonb_typeof(change -> 0) IS DISTINCT FROM 'string' THEN
            RAISE EXCEPTION 'a change has no path' USING ERRCODE = '22023';
        END IF;
        full_path := tree.join_path(p_base, change ->> 0);
        names := tree.names(full_path);
        IF NOT tree.may_write(names, caller) THEN
            RAISE EXCEPTION 'permission denied for "%"', full_path USING ERRCODE = '42501';
        END IF;
        IF caller IS NOT NULL THEN
            PERFORM tree.require_readable(change -> 1);
            -- Only a board's entry has a shape to check, and its check reads the highest score.
            IF names[1] = 'ranking' THEN
                PERFORM tree.require_board_entry(names, nullif(change -> 1, 'null'));
            END IF;
        END IF;
        paths := paths || full_path;
    END LOOP;
    PERFORM tree.lock_paths(paths);
    FOR change_index IN 1 .. cardinality(paths) LOOP
        PERFORM tree.replace(CASE WHEN paths[change_index] = '' THEN '{}'::text[]
                                  ELSE string_to_array(paths[change_index], '/') END,
                             p_changes -> (change_index - 1) -> 1);
    END LOOP;
    IF caller IS NOT NULL THEN
        PERFORM tree.require_record_size(caller);
    END IF;
    PERFORM tree.notify(p_base, paths);
END $$;
REVOKE ALL ON FUNCTION tree.update(text, text, text, jsonb) FROM PUBLIC;

CREATE OR REPLACE FUNCTION api.update(p_user text, p_secret text, p_base text, p_changes jsonb) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM tree.update(p_user, p_secret, p_base, p_changes);
END $$;

CREATE OR REPLACE FUNCTION api.update_together(p_saves jsonb) RETURNS TABLE (code text, message text)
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
            PERFORM tree.update(save ->> 0, save ->> 1, save ->> 2, save -> 3);
        EXCEPTION WHEN OTHERS THEN
            GET STACKED DIAGNOSTICS code = RETURNED_SQLSTATE, message = MESSAGE_TEXT;
        END;
        RETURN NEXT;
    END LOOP;
END $$;
