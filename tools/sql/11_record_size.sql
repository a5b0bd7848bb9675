-- Every write of a player checks the size of their whole record. Each row keeps the size of its JSON text, worked
-- out once as it is written, so that the check adds up the rows' sizes rather than writing out the whole record
-- again at every save.
ALTER TABLE tree.nodes ADD COLUMN bytes integer GENERATED ALWAYS AS (octet_length(value::text)) STORED;

-- A player's whole record, as stored, is at most 2 MiB.
CREATE OR REPLACE FUNCTION tree.require_record_size(p_user text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    key text := '/user_data_live/' || p_user;
BEGIN
    IF (SELECT sum(bytes) FROM tree.nodes WHERE path = key OR (path > key || '/' AND path < key || '0')) > 2097152 THEN
        RAISE EXCEPTION 'the record is too large' USING ERRCODE = '54000';
    END IF;
END $$;
