-- A week's number comes back every year, and its board and counts stand at the same path: the first join of a later
-- occurrence of the week clears what the earlier one left, so that it begins afresh. Each week keeps when its
-- occurrence began; one that began more than half a year ago is of an earlier year.
CREATE TABLE tree.weeks (
    week_path text COLLATE "C" PRIMARY KEY,
    begun_at timestamptz NOT NULL DEFAULT now()
);

-- A week of a world set up before began with its first join that still counts; one whose joins all belong to an
-- earlier year, or whose counts were made by no join kept, is of an earlier year too.
INSERT INTO tree.weeks (week_path, begun_at)
    SELECT week_path, min(joined_at) FILTER (WHERE joined_at > now() - interval '180 days')
    FROM tree.channel_members GROUP BY week_path
    HAVING bool_or(joined_at > now() - interval '180 days');
INSERT INTO tree.weeks (week_path, begun_at)
    SELECT substr(path, 2, length(path) - length('/channel_state') - 1), '-infinity'
    FROM tree.nodes
    WHERE path > '/ranking/ranking_live/' AND path < '/ranking/ranking_live0'
        AND path ~ '^/ranking/ranking_live/w_[0-9]+/channel_state$'
ON CONFLICT (week_path) DO NOTHING;
INSERT INTO tree.weeks (week_path, begun_at)
    SELECT DISTINCT week_path, '-infinity'::timestamptz FROM tree.channel_members
ON CONFLICT (week_path) DO NOTHING;

-- Its functions, as they now stand, are in functions/.
