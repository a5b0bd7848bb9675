-- A save that reaches the database after a later save of the same device changes nothing. A game whose call timed out
-- connects again, through another game server behind the same address where there are several, and saves what it holds
-- now; the save it gave up on may still be on its way, read by a game server that was held up (stopped, or starved of
-- the machine) and runs it once it goes on, over the later one that the game was told of. So each connection that
-- signs a device in is given a number, later connections higher ones, its saves carry it, and the device keeps the
-- highest that it has saved with: a save of a lower one is refused. The number is taken at the sign-in and written
-- only with the first save of each connection, so that a sign-in held up in the same way refuses nothing.

ALTER TABLE accounts.devices ADD COLUMN saved_sign_in bigint NOT NULL DEFAULT 0;
-- Owned by the column whose numbers it gives, so that it goes with the table to whoever owns it, in a restore too.
CREATE SEQUENCE accounts.sign_ins OWNED BY accounts.devices.saved_sign_in;

-- Its functions, as they now stand, are in functions/.
