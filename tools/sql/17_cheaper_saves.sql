-- At full speed a game server's saves wait for the database's processes, which need a core each: a small save cost
-- its connection some 0.25 ms of the machine, of which each call of a PL/pgSQL function with a SET clause of its own
-- spent a few microseconds saving and restoring the setting, and a save made about ten such calls. The functions below
-- are called only from the functions of these schemas, all of which run with `search_path = pg_catalog`, so without
-- a clause of their own they resolve every name as before. Those that rule scans out keep that setting.

ALTER FUNCTION tree.names(text) RESET search_path;
ALTER FUNCTION tree.lock_paths(text[]) RESET search_path;
ALTER FUNCTION tree.require_readable(jsonb) RESET search_path;
ALTER FUNCTION accounts.caller(text, text) RESET search_path;
ALTER FUNCTION accounts.signed_in_caller(text, text) RESET search_path;
ALTER FUNCTION tree.replace(text[], jsonb) RESET search_path;
ALTER FUNCTION tree.require_record_size(text) RESET search_path;

-- The notice of a change: a save of one path tells of that path, without the sort that drops a list's repeats.
CREATE OR REPLACE FUNCTION tree.notify(p_base text, p_paths text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    payload text := CASE WHEN cardinality(p_paths) = 1 THEN p_paths[1]
                         ELSE (SELECT string_agg(DISTINCT changed, E'\n') FROM unnest(p_paths) AS changed) END;
BEGIN
    PERFORM pg_logical_emit_message(true, 'tree_changed', CASE WHEN octet_length(payload) < 7900 THEN payload ELSE p_base END);
END $$;
