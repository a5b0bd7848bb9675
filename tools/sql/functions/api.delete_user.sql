-- Ends the user: their linked accounts and the secrets of their devices. Their record stays in the tree as it was,
-- which no game can reach any more, and so do their entries on the boards of the weeks they played. The record's lock
-- is taken first, so that a change of it that waits behind the deletion finds the user gone.
CREATE OR REPLACE FUNCTION api.delete_user(p_user text, p_secret text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
BEGIN
    PERFORM tree.lock_paths(ARRAY['user_data_live/' || caller]);
    DELETE FROM accounts.users WHERE id = caller;
    PERFORM tree.notify_devices_ended(caller);
END $$;
