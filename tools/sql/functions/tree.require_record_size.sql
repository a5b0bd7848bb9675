-- A player's whole record, as stored, is at most 2 MiB.
CREATE OR REPLACE FUNCTION tree.require_record_size(p_user text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM tree.require_record_sizes(ARRAY[p_user]);
END $$;
