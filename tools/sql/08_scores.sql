-- A board's scores are battles' scores: no battle of the raid deals more damage than the design data allows, and the
-- standings, which set the week's rewards, are only as honest as the highest entry on them.

-- Numbers of the design data that the rules hold players to, which `tools/server init` stores from the design files.
CREATE TABLE tree.design_limits (name text PRIMARY KEY, value numeric NOT NULL);

-- Its functions, as they now stand, are in functions/.
