-- Starts the session's feed of notices: from now on, the log keeps each notice for it until api.changes takes it.
-- Call it outside a transaction; it may wait for the transactions that are running to end. The slot is made inside a
-- block with a handler, a subtransaction of its own, so that the statement's snapshot is held by that
-- subtransaction's resource owner: while the making waits for the transactions running when it began, it carries out
-- the catalog invalidations of each one that commits meanwhile (an ANALYZE of autovacuum's, say) in a subtransaction
-- whose end leaves that one current, and without the block the statement then failed as it let go of its snapshot.
-- The handler only passes a failure on. The wait is the feed's own, not a player's request: a short wait for locks that
-- the game server's role is given would end it whenever any transaction of the cluster runs longer, so that a busy
-- cluster's game server might never hear a change. It is bounded, so that a game server stopping is not held.
CREATE OR REPLACE FUNCTION api.follow_changes() RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '10s' AS $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_replication_slots WHERE slot_name = tree.feed_slot()) THEN
        BEGIN
            PERFORM pg_create_logical_replication_slot(tree.feed_slot(), 'pgoutput', true);
        EXCEPTION WHEN OTHERS THEN
            RAISE;
        END;
    END IF;
END $$;
