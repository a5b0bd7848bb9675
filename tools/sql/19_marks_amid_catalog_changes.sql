-- Making a logical slot finds its starting point by reading the log, and while the transactions that were running when
-- it began keep it waiting, it carries out the catalog invalidations of each transaction that commits meanwhile, an
-- ANALYZE of autovacuum's for one, in a subtransaction of its own. The end of that subtransaction leaves the whole
-- transaction's resource owner current in place of the statement's, and the statement that made the slot then failed
-- as it let go of its snapshot ("snapshot reference ... is not owned by resource owner TopTransaction"). A feed that
-- failed so to start tried again a second later, and until then its game server's games heard of no change; a mark
-- that failed so was in the log, yet the game server warned of it. Each slot is now made inside a block with a
-- handler, a subtransaction of its own: the statement's snapshot is held by that subtransaction's resource owner, which
-- is the one that the decoder's subtransaction leaves current as it ends. The handler only passes the failure on, and
-- after one the session drops its slot as before.

CREATE OR REPLACE FUNCTION api.follow_changes() RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_replication_slots WHERE slot_name = tree.feed_slot()) THEN
        BEGIN
            PERFORM pg_create_logical_replication_slot(tree.feed_slot(), 'pgoutput', true);
        EXCEPTION WHEN OTHERS THEN
            RAISE;
        END;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION api.mark_changes() RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '1s' AS $$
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
