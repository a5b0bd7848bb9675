-- A player writes their board entry whole, with a score of -1 (joined and not played) or from 0 up to the most damage
-- a raid battle can deal, and its other numbers (levels, kinds, the rank) whole. With no highest score stored, no
-- score passes. Nothing is written in a week that is over.
CREATE OR REPLACE FUNCTION tree.require_board_entry(p_names text[], p_value jsonb) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    highest numeric := (SELECT value FROM tree.design_limits WHERE name = 'raid_score');
    score jsonb := p_value -> 'score';
BEGIN
    IF p_names[1] IS DISTINCT FROM 'ranking' THEN
        RETURN;
    END IF;
    IF cardinality(p_names) >= 4 AND p_names[2] = 'ranking_live' AND p_names[3] ~ '^w_[0-9]{1,9}$' THEN
        PERFORM tree.require_week_lasts(p_names);
    END IF;
    IF p_value IS NULL THEN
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
