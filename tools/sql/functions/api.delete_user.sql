-- Ends the user: their linked accounts, the secrets of their devices and their record, which nobody could reach any
-- more. Their entries stay on the boards of the weeks they played.
CREATE OR REPLACE FUNCTION api.delete_user(p_user text, p_secret text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    caller text := accounts.signed_in_caller(p_user, p_secret);
    record_path text := 'user_data_live/' || caller;
BEGIN
    PERFORM tree.lock_paths(ARRAY[record_path]);
    PERFORM tree.replace(tree.names(record_path), NULL);
    DELETE FROM accounts.users WHERE id = caller;
    PERFORM tree.notify(record_path, ARRAY[record_path]);
END $$;
