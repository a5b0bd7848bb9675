-- At full speed a game server's saves wait for the database's processes, which need a core each: a small save cost its
-- connection some 0.25 ms of the machine, of which each call of a PL/pgSQL function with a SET clause of its own spent
-- a few microseconds saving and restoring the setting, and a save made about ten such calls. The tree's and the
-- accounts' small functions are called only from the functions of these schemas, all of which run with `search_path =
-- pg_catalog`, so without a clause of their own they resolve every name as before. Those that rule scans out keep that
-- setting.

-- Its functions, as they now stand, are in functions/.
