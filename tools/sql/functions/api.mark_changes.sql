-- A read of the feed decodes the log again from its slot's restart point, and that point moves on only past a record
-- of the transactions then running, which the database writes by itself every 15 seconds. While saves come fast, every
-- read of every 10 ms decoded those seconds of log again (77 MB after ten seconds of 4,000 saves a second: 11 ms a
-- read, most of a core for each game server). Making a logical slot writes such a record at once; so each game server
-- makes and drops a slot of its own whenever a feed of its database has fallen too far behind, and the feeds' restart
-- points follow within a read or two. The making waits for the transactions running at that moment, at most a second
-- here; the record is written before the wait. The slot is made in a block of its own, as in api.follow_changes. As
-- with api.changes, PostgreSQL's notes of the slot's making stay out of the cluster's log, where ten seconds of 8,000
-- saves a second put 68 kB, some 200 MB a day at that pace; a failed mark is logged by the game server.
CREATE OR REPLACE FUNCTION api.mark_changes() RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '1s'
    SET log_min_messages = fatal AS $$
DECLARE
    mark name := ('tree_mark_' || pg_backend_pid())::name;
    behind numeric := (SELECT max(pg_current_wal_lsn() - restart_lsn) FROM pg_replication_slots
                       WHERE database = current_database() AND slot_name LIKE 'tree\_feed\_%');
BEGIN
    -- Half a megabyte of log takes a read of the feed about a millisecond to decode again.
    IF behind IS NULL OR behind < 524288 THEN
        RETURN false;
    END IF;
    BEGIN
        PERFORM pg_create_logical_replication_slot(mark, 'pgoutput', true);
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
    PERFORM pg_drop_replication_slot(mark);
    RETURN true;
END $$;
