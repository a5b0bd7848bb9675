-- A small save's cost in the database was mostly calls of the tree's small functions, not its rows: a call of a SQL
-- function with a SET clause cost 30 to 40 microseconds, where the planner would otherwise have inlined it, and one of
-- a PL/pgSQL function 5 microseconds for saving and restoring the setting; a save made some twenty such calls. The
-- tree's one-line SQL functions are called only from the functions of these schemas, which all run with `search_path =
-- pg_catalog`: without a SET clause of their own the planner inlines them into those callers, where they resolve every
-- name as before. A row's key is as stable as `array_to_string`, which an immutable function could not be inlined with.
-- Every check stays; each runs once a change rather than three or four times.

-- Its functions, as they now stand, are in functions/.
