-- A connection plans each statement of a PL/pgSQL function once, on the table as it is then, and keeps that plan until
-- the table is analyzed again. A game server's connections make their first saves while a new world's table is nearly
-- empty, or analyzed with a few dozen rows, and there a scan of the whole table is the cheapest plan for a look by
-- path: for the look for a row above the node above all, an EXISTS planned to stop at its first row. The connections
-- kept those plans while the table grew between two visits of autovacuum, which come a minute apart or later; since no
-- row lies above a new key, each key of a player's first save then read every row of every player. Each statement of
-- the functions that read and write the tree's rows finds its few rows by the paths' index, which is right at every
-- size of the table, so scans are ruled out for them: their plans no longer hang on when the table was last analyzed.

-- Its functions, as they now stand, are in functions/.
