-- The notices committed since the session's last call, oldest first, each the text that tree.notify wrote. A decoded
-- message is 'M', its flags, its position (8 bytes), its prefix with a closing zero, the content's length (4 bytes)
-- and the content.
CREATE OR REPLACE FUNCTION api.changes() RETURNS SETOF text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    RETURN QUERY SELECT convert_from(substr(c.data, 28), 'UTF8')
        FROM pg_logical_slot_get_binary_changes(tree.feed_slot(), NULL, NULL, 'proto_version', '1',
                                                'publication_names', 'tree_notices', 'messages', 'true') AS c
        WHERE get_byte(c.data, 0) = 77 AND substr(c.data, 11, 13) = '\x747265655f6368616e67656400'::bytea;
END $$;
