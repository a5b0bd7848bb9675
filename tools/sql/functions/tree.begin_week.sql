-- Begins the week's occurrence at the first join of it. A week whose occurrence began more than half a year ago is the
-- same week of an earlier year: its boards and counts are cleared, under the week's own lock, which every write below
-- it waits for and which comes before its counts' in the order of tree.lock_paths. A week never joined before (its
-- counts, if any, made by the operator) begins with them as they are.
CREATE OR REPLACE FUNCTION tree.begin_week(p_week text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT FROM tree.weeks WHERE week_path = p_week AND begun_at > now() - interval '180 days') THEN
        RETURN;
    END IF;
    PERFORM tree.lock_paths(ARRAY[p_week]);
    -- Another join may have begun it meanwhile.
    IF NOT EXISTS (SELECT FROM tree.weeks WHERE week_path = p_week) THEN
        INSERT INTO tree.weeks (week_path) VALUES (p_week);
    ELSIF NOT EXISTS (SELECT FROM tree.weeks WHERE week_path = p_week AND begun_at > now() - interval '180 days') THEN
        PERFORM tree.replace(tree.names(p_week), NULL);
        UPDATE tree.weeks SET begun_at = now() WHERE week_path = p_week;
        PERFORM tree.notify(p_week, ARRAY[p_week]);
    END IF;
END $$;
