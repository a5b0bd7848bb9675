-- The game's tree: each row is a path and the JSON of the whole node there, and no row lies below another.
-- Row keys are "/a/b", and "" for the root, so in the C collation the rows below K lie between "K/" and "K0".
-- Clients send values already in the stored form (no nulls, no empty containers, lists as maps by index);
-- what the server decides is who may read and write which path.

CREATE SCHEMA tree;

CREATE TABLE tree.nodes (
    path text COLLATE "C" PRIMARY KEY,
    value jsonb NOT NULL
);

-- Who counted themselves in which channel of a week's board. A week number comes back every year, so a
-- membership older than half a year belongs to an earlier occurrence of the week.
CREATE TABLE tree.channel_members (
    week_path text COLLATE "C" NOT NULL,
    user_id text NOT NULL,
    channel integer NOT NULL,
    joined_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (week_path, user_id)
);

-- Its functions, as they now stand, are in functions/.
