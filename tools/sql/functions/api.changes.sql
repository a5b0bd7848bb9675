-- The notices committed since the session's last call, oldest first, each the text that tree.notify wrote. A decoded
-- message is 'M', its flags, its position (8 bytes), its prefix with a closing zero, the content's length (4 bytes)
-- and the content.
--
-- Each read starts decoding afresh, and PostgreSQL notes every start in the cluster's log as it goes: where it starts
-- and where it found a consistent point, each with the statement, some 1.5 kB a read. A game server reads every 10 ms,
-- busy or idle, which put over 10 GB a day into the log of an idle world. So a read logs nothing below FATAL; its
-- failure still reaches the game server, which logs it.
CREATE OR REPLACE FUNCTION api.changes() RETURNS SETOF text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog SET log_min_messages = fatal AS $$
BEGIN
    RETURN QUERY SELECT convert_from(substr(c.data, 28), 'UTF8')
        FROM pg_logical_slot_get_binary_changes(tree.feed_slot(), NULL, NULL, 'proto_version', '1',
                                                'publication_names', 'tree_notices', 'messages', 'true') AS c
        WHERE get_byte(c.data, 0) = 77 AND substr(c.data, 11, 13) = '\x747265655f6368616e67656400'::bytea;
END $$;
