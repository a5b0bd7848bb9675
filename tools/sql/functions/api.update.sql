-- Replaces each node of the list [[path relative to p_base, value or null], ...], all or none. Each change's path is
-- made and checked once; the writes go by the paths kept.
CREATE OR REPLACE FUNCTION api.update(p_user text, p_secret text, p_base text, p_changes jsonb) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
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
            PERFORM tree.require_players_mail_untouched(names, change -> 1);
            -- Only a board's entry has a shape to check, and its check reads the highest score.
            IF names[1] = 'ranking' THEN
                PERFORM tree.require_unbanned(caller);
                PERFORM tree.require_board_entry(names, nullif(change -> 1, 'null'));
            END IF;
        ELSE
            PERFORM tree.require_known_player(names, change -> 1);
            PERFORM tree.require_readable_times(names, change -> 1);
        END IF;
        paths := paths || full_path;
    END LOOP;
    PERFORM tree.lock_paths(paths);
    FOR change_index IN 1 .. cardinality(paths) LOOP
        PERFORM tree.replace(tree.names(paths[change_index]), p_changes -> (change_index - 1) -> 1);
    END LOOP;
    IF caller IS NOT NULL THEN
        PERFORM tree.require_record_size(caller);
    END IF;
    PERFORM tree.notify(p_base, paths);
END $$;

-- As api.update, for a connection whose sign-in gave it the number p_sign_in (the operator's saves have none).
CREATE OR REPLACE FUNCTION api.update(p_user text, p_secret text, p_base text, p_changes jsonb, p_sign_in bigint) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM api.update(p_user, p_secret, p_base, p_changes);
    IF p_sign_in IS NOT NULL AND NOT accounts.is_operator() THEN
        PERFORM accounts.take_sign_ins(ARRAY[p_user], ARRAY[p_secret], ARRAY[p_sign_in]);
    END IF;
END $$;
