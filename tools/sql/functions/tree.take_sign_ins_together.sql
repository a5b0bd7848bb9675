-- The numbers of the connections that the saves [[user, secret, base, changes, number], ...] came through, taken as
-- accounts.take_sign_ins takes them, once the saves are stored together. A device's row that another save holds
-- raises at once, as a path's lock does there, so that the saves are then stored alone and only the one that waits
-- for it waits.
CREATE OR REPLACE FUNCTION tree.take_sign_ins_together(p_saves jsonb) RETURNS void
LANGUAGE plpgsql SET lock_timeout = '1ms' AS $$
BEGIN
    PERFORM accounts.take_sign_ins(array_agg(s.save ->> 0), array_agg(s.save ->> 1), array_agg((s.save ->> 4)::bigint))
    FROM jsonb_array_elements(p_saves) AS s(save);
END $$;
