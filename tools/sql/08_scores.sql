-- A board's scores are battles' scores: no battle of the raid deals more damage than the design data allows, and the
-- standings, which set the week's rewards, are only as honest as the highest entry on them.

-- Numbers of the design data that the rules hold players to, which `tools/server init` stores from the design files.
CREATE TABLE tree.design_limits (name text PRIMARY KEY, value numeric NOT NULL);

-- A player writes their board entry whole, with a score of -1 (joined and not played) or from 0 up to the most damage
-- a raid battle can deal, and its other numbers (levels, kinds, the rank) whole. With no highest score stored, no
-- score passes.
CREATE FUNCTION tree.require_board_entry(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    highest numeric := (SELECT value FROM tree.design_limits WHERE name = 'raid_score');
    score jsonb := p_value -> 'score';
BEGIN
    IF p_names[1] IS DISTINCT FROM 'ranking' OR p_value IS NULL THEN
        RETURN;
    END IF;
    IF cardinality(p_names) <> 5 OR jsonb_typeof(p_value) <> 'object' THEN
        RAISE EXCEPTION 'a board entry is written whole' USING ERRCODE = '22023';
    END IF;
    IF NOT coalesce(jsonb_typeof(score) = 'number'
                    AND (score::numeric = -1 OR score::numeric BETWEEN 0 AND highest), false) THEN
        RAISE EXCEPTION 'no raid battle scores that: a score is -1 or from 0 to %', highest USING ERRCODE = '22023';
    END IF;
    IF jsonb_path_exists(p_value - 'score',
            'lax $.** ? (@.type() == "number" && (@ != @.floor() || @ > 2147483647 || @ < -2147483648))') THEN
        RAISE EXCEPTION 'the levels and kinds of a board entry are whole numbers' USING ERRCODE = '22023';
    END IF;
END $$;

-- Replaces each node of the list [[path relative to p_base, value or null], ...], all or none.
CREATE OR REPLACE FUNCTION api.update(p_user text, p_secret text, p_base text, p_changes jsonb) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    change jsonb;
    full_path text;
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
        IF NOT tree.may_write(tree.names(full_path), caller) THEN
            RAISE EXCEPTION 'permission denied for "%"', full_path USING ERRCODE = '42501';
        END IF;
        IF caller IS NOT NULL THEN
            PERFORM tree.require_readable(change -> 1);
            PERFORM tree.require_board_entry(tree.names(full_path), nullif(change -> 1, 'null'));
        END IF;
        paths := paths || full_path;
    END LOOP;
    PERFORM tree.lock_paths(paths);
    FOR change IN SELECT * FROM jsonb_array_elements(p_changes) LOOP
        PERFORM tree.replace(tree.names(tree.join_path(p_base, change ->> 0)), change -> 1);
    END LOOP;
    IF caller IS NOT NULL THEN
        PERFORM tree.require_record_size(caller);
    END IF;
    PERFORM tree.notify(p_base, paths);
END $$;
