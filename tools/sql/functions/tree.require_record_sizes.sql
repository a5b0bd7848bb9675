-- Each of these players' whole record, as stored, is at most 2 MiB: the row of the whole record, or the rows below it,
-- each counted with its path: a player names the rows of their record, and tiny values under long paths would
-- otherwise hold a thousand times the limit of the database's disk.
CREATE OR REPLACE FUNCTION tree.require_record_sizes(p_users text[]) RETURNS void
LANGUAGE plpgsql STABLE SET enable_seqscan = off SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    IF EXISTS (SELECT FROM unnest(p_users) AS u(id), LATERAL (SELECT '/user_data_live/' || u.id AS key) AS r
               WHERE coalesce((SELECT bytes + octet_length(path) FROM tree.nodes WHERE path = r.key), 0)
                     + coalesce((SELECT sum(bytes + octet_length(path)) FROM tree.nodes
                                 WHERE path > r.key || '/' AND path < r.key || '0'), 0)
                     > 2097152) THEN
        RAISE EXCEPTION 'the record is too large' USING ERRCODE = '54000';
    END IF;
END $$;
