-- Tells every game server, among the notices of changes, that secrets of the user's devices have ended, some or all of
-- them, so that it ends the connections of those devices, which api.ended_devices names. A line of its own, begun by a
-- character that no name of a path holds: no path's watchers hear of it.
CREATE OR REPLACE FUNCTION tree.notify_devices_ended(p_user text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_logical_emit_message(true, 'tree_changed', chr(1) || p_user);
END $$;
