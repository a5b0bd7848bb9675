-- Notices of changed paths travel in the write-ahead log: a call writes them there as a message of its transaction,
-- and each listener reads them back through a decoding slot of its own session. A notice thus costs the committing
-- transaction nothing but the message, whereas a NOTIFY holds every other notifying commit off until its own is on
-- disk; and a listener hears of a change only once it is on disk, when every other session can read it too.

-- The decoder sends the messages and leaves out the rows of every table, which this publication names none of.
CREATE PUBLICATION tree_notices;

-- Its functions, as they now stand, are in functions/.
