-- Notices of changed paths travel in the write-ahead log: a call writes them there as a message of its transaction,
-- and each listener reads them back through a decoding slot of its own session. A notice thus costs the committing
-- transaction nothing but the message, whereas a NOTIFY holds every other notifying commit off until its own is on
-- disk; and a listener hears of a change only once it is on disk, when every other session can read it too.

-- The decoder sends the messages and leaves out the rows of every table, which this publication names none of.
CREATE PUBLICATION tree_notices;

-- One notice a call, of the changed paths one a line; when they do not fit in a notice, their common ancestor.
CREATE OR REPLACE FUNCTION tree.notify(p_base text, p_paths text[]) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
    payload text := (SELECT string_agg(DISTINCT changed, E'\n') FROM unnest(p_paths) AS changed);
BEGIN
    PERFORM pg_logical_emit_message(true, 'tree_changed', CASE WHEN octet_length(payload) < 7900 THEN payload ELSE p_base END);
END $$;

-- The decoding slot of the calling session, which goes with it.
CREATE FUNCTION tree.feed_slot() RETURNS name
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT ('tree_feed_' || pg_backend_pid())::name
$$;

-- Starts the session's feed of notices: from now on, the log keeps each notice for it until api.changes takes it.
-- Call it outside a transaction; it may wait for the transactions that are running to end.
CREATE FUNCTION api.follow_changes() RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_replication_slots WHERE slot_name = tree.feed_slot()) THEN
        PERFORM pg_create_logical_replication_slot(tree.feed_slot(), 'pgoutput', true);
    END IF;
END $$;

-- The notices committed since the session's last call, oldest first, each the text that tree.notify wrote. A decoded
-- message is 'M', its flags, its position (8 bytes), its prefix with a closing zero, the content's length (4 bytes)
-- and the content.
CREATE FUNCTION api.changes() RETURNS SETOF text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    RETURN QUERY SELECT convert_from(substr(c.data, 28), 'UTF8')
        FROM pg_logical_slot_get_binary_changes(tree.feed_slot(), NULL, NULL, 'proto_version', '1',
                                                'publication_names', 'tree_notices', 'messages', 'true') AS c
        WHERE get_byte(c.data, 0) = 77 AND substr(c.data, 11, 13) = '\x747265655f6368616e67656400'::bytea;
END $$;

-- Tells of a join made by api.transact, and answers once it is on disk. The join committed without waiting for the
-- disk; the notice is a record of this transaction's own in the log, after the join's, so this commit waits for the
-- log to be flushed up to it, and with it the join.
CREATE OR REPLACE FUNCTION api.joined(p_path text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM tree.require_join_path(tree.names(p_path));
    PERFORM tree.notify(p_path, ARRAY[p_path]);
END $$;
